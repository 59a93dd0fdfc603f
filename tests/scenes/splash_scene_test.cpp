// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/splash_scene.h"

#include <gtest/gtest.h>

#include "tests/scenes/scene_test_support.h"
#include "scenes/lobby_scene_paths.h"

namespace lobby_paths = lobbyscene::paths;

namespace {

// Joins the gtest fixture with the shared base that supplies the engine and driver used below.
struct SplashTest : ::testing::Test, ServiceTestBase {};

TEST_F(SplashTest, LogoFadesAndGrowsThenTheLobbyOpensAfterOnePointOneFiveSeconds) {
    RegisterSplashScene(engine);
    // The splash scene opens the lobby itself, so the lobby has to be registered before time runs.
    RegisterLobbyScene(engine);
    engine.LoadSceneNow(kSplashSceneName);
    auto* logo = driver.FindElement("Logo");
    auto* fade = logo->GetComponent<engine::FadeGroup>();
    EXPECT_EQ(fade->Alpha(), 0);
    driver.RunFor(0.1f);
    EXPECT_EQ(engine.GetPlatform().targetFrameRate, 300);
    // After 0.1 s the fade has not yet begun to show.
    EXPECT_EQ(fade->Alpha(), 0);
    driver.RunFor(1.0f);  // 1.1 s: the fade and the scale are done, the lobby not yet
    EXPECT_EQ(fade->Alpha(), 1);
    EXPECT_EQ(logo->LocalScale(), (engine::Vec3{1.25f, 1.25f, 1.35f}));
    EXPECT_EQ(engine.ActiveSceneName(), kSplashSceneName);
    // The clock stands at 1.1 s, so the switch is due 0.05 s into this wait of at most 1 s.
    ASSERT_TRUE(driver.RunUntil([&] { return engine.ActiveSceneName() == kLobbySceneName; }, 1));
    EXPECT_NEAR(driver.Now(), 1.15, 1e-3);
    EXPECT_NE(driver.FindElement(lobby_paths::kGameButton), nullptr);
}

}  // namespace
