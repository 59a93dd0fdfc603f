// SPDX-License-Identifier: GPL-3.0-or-later
// The card demo (--demo) plays at the stored game speed: at Very fast its shuffle and
// the first card's reveal are over in a quarter of the time.
#include <gtest/gtest.h>

#include "app/scene_registry.h"
#include "common/game_settings.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "playing_card_sdk/demo/card_demo_scene.h"
#include "playing_card_sdk/demo/playing_card_demo_manager.h"

namespace {

// 52 cards: stacking, split at 0.25 to 0.75, 13 merge steps of 0.4, settle 0.35, then the reveal.
constexpr double kRevealEnd = 0.75 + 13 * 0.4 + 0.35 + PlayingCardDemoManager::kRevealDuration;

// Whether the first card has reached its place face up after `seconds` of the demo.
bool RevealedAfter(game_settings::Speed speed, double seconds) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    game_settings::WriteSpeed(engine.Prefs(), speed);
    app::RegisterAllScenes(engine);
    engine.LoadSceneNow(kCardDemoSceneName);
    engine::Element* toolkit = engine.SceneRoot().Find("CardToolkit");
    auto* demo = toolkit ? toolkit->GetComponent<PlayingCardDemoManager>() : nullptr;
    EXPECT_NE(demo, nullptr);
    if (!demo) return false;
    driver.RunFor(static_cast<float>(seconds));
    return demo->Views()[0]->AnchoredPosition() == PlayingCardDemoManager::kRevealPosition;
}

TEST(DemoSpeed, TheDemoPlaysAtTheStoredGameSpeed) {
    const double quarter = kRevealEnd / 4 + 0.01;
    EXPECT_FALSE(RevealedAfter(game_settings::Speed::Normal, quarter));
    EXPECT_TRUE(RevealedAfter(game_settings::Speed::Normal, kRevealEnd + 0.01));
    EXPECT_TRUE(RevealedAfter(game_settings::Speed::VeryFast, quarter));
}

}  // namespace
