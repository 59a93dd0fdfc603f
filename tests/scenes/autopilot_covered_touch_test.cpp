// SPDX-License-Identifier: GPL-3.0-or-later
// The autopilot touches a card only where the card is what lies on top: while the back
// panel slides up over the human's row, a touch aimed at a card would press whatever
// button of the panel covers it (a person would wait for the panel instead).
#include <gtest/gtest.h>

#include "engine/core/widgets.h"
#include "scenes/autopilot.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

namespace {

using gamerun::GameRun;

bool HumanTurnShows(GameRun& run) {
    const engine::Element* turn = run.engine.SceneRoot().Find(game_paths::SeatTurnPath(0));
    const auto* group = turn ? turn->GetComponent<engine::FadeGroup>() : nullptr;
    return turn && turn->ActiveInHierarchy() && group && group->alpha >= 0.99f;
}

TEST(AutopilotCoveredTouch, TheBackPanelSlidingOverTheRowIsNeverPressedThrough) {
    GameRun run(7, GameSceneOptions{false});
    run.engine.RegisterScene("LobbyScene",
                             [](engine::Element& root) { root.CreateChild("StubLobby"); });
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    Autopilot pilot(run.driver);

    // At every turn of the human the back key goes down, and the autopilot looks at
    // the screen at once, while the panel is still low and transparent over the row.
    int backPresses = 0;
    bool pressedThisTurn = false;
    const double end = run.driver.Now() + 3600;
    while (!pilot.IsGameOver() && run.driver.Now() < end) {
        const bool turn = HumanTurnShows(run);
        if (turn && !pressedThisTurn) {
            run.driver.PressBack();
            ++backPresses;
        }
        pressedThisTurn = turn;
        pilot.Step();
        ASSERT_EQ(run.engine.ActiveSceneName(), kGameSceneName);
        ASSERT_FALSE(run.engine.IsSceneLoadPending())
            << "a touch aimed at a card pressed a panel's button";
        run.driver.Advance();
    }
    ASSERT_TRUE(pilot.IsGameOver());
    EXPECT_EQ(pilot.GetCounters().plays, 60);
    EXPECT_GE(backPresses, 60);
    EXPECT_EQ(sink.Count("__OnQuitButtonClick: On Click, isInGameScene = True"), 0u);
}

}  // namespace
