// SPDX-License-Identifier: GPL-3.0-or-later
// "Play a lone legal card by itself": with the setting on, a human game (the autopilot
// slowed down so the setting gets the first chance) has cards touched for the person
// whenever one card alone is legal, every one of them legal; with it off, none is.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/game_settings.h"
#include "scenes/auto_play_lone_card.h"
#include "scenes/autopilot.h"
#include "tests/scenes/human_game_observer.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

namespace {

int AutoPlaysInAGame(bool on) {
    gamerun::GameRun run(5, GameSceneOptions{false});
    game_settings::WriteFlag(run.engine.Prefs(), game_settings::kAutoPlayKey, on);
    gamerun::ProbeSink sink;
    humangame::HumanGameObserver observer(run);
    sink.probe = [&](std::string_view line) { observer.OnLine(line); };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    auto* lone = run.FindComponent<AutoPlayLoneCard>(game_paths::kAutoPlayLoneCard);
    EXPECT_NE(lone, nullptr);
    if (!lone) return -1;
    Autopilot pilot(run.driver);
    const double end = run.driver.Now() + 3600;
    double nextPilot = 0;
    while (!pilot.IsGameOver()) {
        if (run.driver.Now() >= end) {
            ADD_FAILURE() << "the game did not end";
            return -1;
        }
        run.driver.Advance(0.05f);
        // A slow person: one look a second.
        if (run.driver.Now() >= nextPilot) {
            pilot.Step();
            nextPilot = run.driver.Now() + 1;
        }
    }
    EXPECT_EQ(observer.handsStarted, 6);
    EXPECT_EQ(observer.humanCardsChecked, 60);
    humangame::ExpectFinishedScoreCard(run.engine.SceneRoot());
    return lone->plays;
}

TEST(AutoPlayLoneCard, PlaysOnlyWhenOnAndOnlyLegalCards) {
    const int on = AutoPlaysInAGame(true);
    std::printf("lone cards played by the setting: %d\n", on);
    // Every round ends with a lone last card at the least.
    EXPECT_GE(on, 6);
    EXPECT_EQ(AutoPlaysInAGame(false), 0);
}

}  // namespace
