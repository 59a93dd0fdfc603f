// SPDX-License-Identifier: GPL-3.0-or-later
// The game speed setting: a whole game on the virtual clock (of computer seats, or
// with the person's seat played by touches) takes a half and a quarter of the time at
// Fast and Very fast, and the same game is played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_settings.h"
#include "scenes/autopilot.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

namespace {

using game_settings::Speed;

struct GameTime {
    double seconds = 0;
    std::vector<std::string> totals;  // as the score card shows them
};

// A whole game at `speed`: of computer seats, or with the person's seat played by
// touches (the autopilot) as a person at the table would.
GameTime PlayAt(Speed speed, bool byTouches = false) {
    gamerun::GameRun run(7, GameSceneOptions{!byTouches});
    game_settings::WriteSpeed(run.engine.Prefs(), speed);
    run.Load();
    const double start = run.driver.Now();
    if (byTouches) {
        Autopilot pilot(run.driver);
        EXPECT_TRUE(pilot.PlayToGameOver(1200));
        EXPECT_EQ(pilot.GetCounters().plays, 60);
    } else {
        EXPECT_TRUE(run.PlayToGameOver(1200));
    }
    GameTime out{run.driver.Now() - start, {}};
    for (int seat = 0; seat < 3; ++seat) {
        engine::Element* total = run.engine.SceneRoot().Find(game_paths::ScoreCardTotalPath(seat));
        out.totals.push_back(total && total->GetComponent<engine::TextLabel>()
                                 ? total->GetComponent<engine::TextLabel>()->Text()
                                 : "<no total>");
    }
    return out;
}

TEST(GameSpeedTest, FastAndVeryFastCutAWholeGamesTimeAndPlayTheSameGame) {
    const GameTime normal = PlayAt(Speed::Normal);
    const GameTime fast = PlayAt(Speed::Fast);
    const GameTime veryFast = PlayAt(Speed::VeryFast);
    ASSERT_GT(normal.seconds, 60);
    // A whole game: six rounds of ten tricks.
    int tricks = 0;
    for (const std::string& total : normal.totals) tricks += std::stoi(total);
    EXPECT_EQ(tricks, 60);
    EXPECT_NEAR(fast.seconds, normal.seconds / 2, normal.seconds * 0.05);
    EXPECT_LE(veryFast.seconds * 3, normal.seconds);
    EXPECT_NEAR(veryFast.seconds, normal.seconds / 4, normal.seconds * 0.05);
    EXPECT_EQ(fast.totals, normal.totals);
    EXPECT_EQ(veryFast.totals, normal.totals);
}

TEST(GameSpeedTest, VeryFastCutsAGamePlayedByTouchesToAQuarter) {
    const GameTime normal = PlayAt(Speed::Normal, true);
    const GameTime veryFast = PlayAt(Speed::VeryFast, true);
    ASSERT_GT(normal.seconds, 60);
    EXPECT_LE(veryFast.seconds * 3, normal.seconds);
    EXPECT_NEAR(veryFast.seconds, normal.seconds / 4, normal.seconds * 0.05);
    EXPECT_EQ(veryFast.totals, normal.totals);
}

TEST(GameSpeedTest, AStoredValueOutOfRangePlaysAtTheUsualPace) {
    auto store = engine::MakeMemoryPrefsStore();
    store->SetInt(game_settings::kSpeedKey, 9);
    EXPECT_EQ(game_settings::ReadSpeed(*store), Speed::Normal);
    store->SetInt(game_settings::kSpeedKey, -1);
    EXPECT_EQ(game_settings::ReadSpeed(*store), Speed::Normal);
}

}  // namespace
