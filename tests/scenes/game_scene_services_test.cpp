// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/ad_manager.h"
#include "common/analytics_manager.h"
#include "common/audio_manager.h"
#include "common/game_back_panel.h"
#include "common/panel_animations.h"
#include "common/player_profiles_manager.h"
#include "common/player_stats_manager.h"
#include "common/ui_audio_clips.h"
#include "common/xp_system.h"
#include "tests/scenes/scene_test_support.h"
#include "scenes/game_scene_paths.h"
#include "scenes/scene_services_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;
namespace shared_paths = sceneservices::paths;

namespace {

struct GameServicesTest : ::testing::Test, ServiceTestBase {
    // Enters the game scene without passing through the lobby, so the services have to come from
    // the game scene itself. The lobby is registered as well because two of the tests go there
    // afterwards. Each test calls this first.
    void Open() {
        RegisterLobbyScene(engine);
        engine.RegisterScene("GameScene", BuildStubGameScene);
        engine.LoadSceneNow("GameScene");
        driver.Step(0);
    }
};

TEST_F(GameServicesTest, OpenedDirectlyTheGameSceneHasEveryService) {
    Open();
    EXPECT_TRUE(PlayerStatsManager::instance);
    EXPECT_TRUE(PlayerProfilesManager::instance);
    EXPECT_TRUE(AdManager::instance);
    EXPECT_TRUE(AnalyticsManager::instance);
    EXPECT_TRUE(AudioManager::instance);
    EXPECT_TRUE(XpSystem::instance);
    EXPECT_TRUE(UiAudioClips::instance);
    EXPECT_TRUE(PanelAnimations::instance);
    ASSERT_TRUE(GameBackPanel::instance);
    EXPECT_TRUE(GameBackPanel::instance->isInGameScene);
    // The overlay lies over the table and under the game's own panels; the back panel is on top.
    engine::Element& root = engine.SceneRoot();
    EXPECT_LT(testfind::ElementAt(driver, game_paths::kTable).SiblingIndex(), testfind::ElementAt(driver, shared_paths::kDarkOverlay).SiblingIndex());
    EXPECT_LT(testfind::ElementAt(driver, shared_paths::kDarkOverlay).SiblingIndex(), testfind::ElementAt(driver, "ScorePanel").SiblingIndex());
    // Sibling indices start at 0, so the last child, which lies over all others, has ChildCount()
    // - 1.
    EXPECT_EQ(testfind::ElementAt(driver, shared_paths::kBackPanel).SiblingIndex(), root.ChildCount() - 1);
}

TEST_F(GameServicesTest, TheGamesPanelsUseTheSharedOverlay) {
    Open();
    auto* score = testfind::ElementAt(driver, "ScorePanel").GetComponent<engine::FadeGroup>();
    PanelAnimations::instance->TogglePanel(*score, true, true);
    // Gives the panel time to finish moving and fading before its final position is read.
    driver.RunFor(0.5f);
    EXPECT_TRUE(Visible("ScorePanel"));
    EXPECT_TRUE(Visible(shared_paths::kDarkOverlay));
    EXPECT_EQ(score->GetElement().AnchoredPosition(), (engine::Vec2{0, 0}));
}

TEST_F(GameServicesTest, BackPanelInTheGameReturnsToTheLobbyWithoutNewServices) {
    Open();
    // The instance and the number of persistent children are noted before leaving. If the lobby
    // built a second set of services, one of the two would differ at the end.
    auto* stats = PlayerStatsManager::instance.Get();
    int persistent = engine.PersistentRoot().ChildCount();
    driver.PressBack();
    driver.RunFor(0.5f);
    EXPECT_TRUE(Visible(shared_paths::kBackPanelPanel));
    EXPECT_EQ(Text(shared_paths::kBackPanelTitle), "Leave this game?");
    ASSERT_TRUE(driver.Touch(shared_paths::kQuitButton));
    EXPECT_TRUE(sink.Contains("__OnQuitButtonClick: On Click, isInGameScene = True"));
    // The touch only requests the change of scene; this frame carries it out.
    driver.Step(0);
    EXPECT_EQ(engine.ActiveSceneName(), "LobbyScene");
    // The same button must lead to the lobby here and not end the application.
    EXPECT_FALSE(engine.QuitRequested());
    // The lobby gets a frame of its own before the services are compared, so anything it creates
    // on starting would be counted.
    driver.Step(0);
    EXPECT_EQ(PlayerStatsManager::instance.Get(), stats);
    EXPECT_EQ(engine.PersistentRoot().ChildCount(), persistent);
}

TEST_F(GameServicesTest, TheGameBannerShowsAndTheLobbyRemovesIt) {
    Open();
    driver.RunFor(1);
    AdManager::instance->LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    driver.RunFor(1);
    EXPECT_TRUE(Visible("HouseAds/Banner"));
    engine.LoadScene("LobbyScene");
    // The first frame switches the scene and the second lets the lobby run.
    driver.Step(0);
    driver.Step(0);
    // Both the manager's record and the element itself must be gone, since either could outlast
    // the other.
    EXPECT_FALSE(AdManager::instance->IsBannerLoaded());
    EXPECT_EQ(driver.FindElement("HouseAds/Banner"), nullptr);
}

}  // namespace
