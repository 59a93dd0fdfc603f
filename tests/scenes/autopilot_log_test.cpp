// SPDX-License-Identifier: GPL-3.0-or-later
// A headless game's log is a person's log. The autopilot chooses with the computer
// seats' rules, but asks them in silence: seat 0 writes only the lines its touches
// cause, as it would for a person making the same touches at the same moments.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scenes/autopilot.h"
#include "tests/scenes/game_run.h"

namespace {

using gamerun::GameRun;

struct RecordedTouch {
    uint64_t frame;  // the engine frame count when the touch went in
    engine::Vec2 point;
};

struct PlayedGame {
    std::vector<std::string> log;  // every line, errors included, in order
    std::vector<RecordedTouch> touches;
    uint64_t frames = 0;
};

std::vector<std::string> Texts(const engine::MemoryLogSink& sink) {
    std::vector<std::string> out;
    for (const auto& entry : sink.entries) out.push_back(entry.text);
    return out;
}

PlayedGame PlayWithAutopilot(uint64_t seed) {
    GameRun run(seed, GameSceneOptions{false});
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    Autopilot pilot(run.driver);
    PlayedGame game;
    run.driver.onTouch = [&](engine::Vec2 point) {
        game.touches.push_back({run.engine.GetTime().frameCount, point});
    };
    EXPECT_TRUE(pilot.PlayToGameOver());
    game.frames = run.engine.GetTime().frameCount;
    game.log = Texts(sink);
    return game;
}

// The same touches at the same frames, made without any thinking in between.
std::vector<std::string> ReplayTouches(uint64_t seed, const PlayedGame& recorded) {
    GameRun run(seed, GameSceneOptions{false});
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    std::size_t next = 0;
    while (run.engine.GetTime().frameCount < recorded.frames) {
        while (next < recorded.touches.size() &&
               recorded.touches[next].frame == run.engine.GetTime().frameCount)
            run.driver.TouchAt(recorded.touches[next++].point);
        run.driver.Advance();
    }
    EXPECT_EQ(next, recorded.touches.size());
    EXPECT_TRUE(run.GameOverShown());
    return Texts(sink);
}

std::size_t CountStartingWith(const std::vector<std::string>& lines, std::string_view prefix) {
    std::size_t n = 0;
    for (const std::string& line : lines) n += line.starts_with(prefix) ? 1 : 0;
    return n;
}

TEST(AutopilotLog, SeatZeroWritesNoComputerSeatLines) {
    for (const uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        const PlayedGame game = PlayWithAutopilot(seed);
        ASSERT_FALSE(game.touches.empty());
        EXPECT_EQ(CountStartingWith(game.log, "__AI 0 "), 0u);
        EXPECT_EQ(CountStartingWith(game.log, "Player: "), 0u);
        // The computer seats still think aloud, by their own names.
        EXPECT_GT(CountStartingWith(game.log, "__AI 1 "), 0u);
        EXPECT_GT(CountStartingWith(game.log, "__AI 2 "), 0u);
        EXPECT_GT(CountStartingWith(game.log, "Seat1: Check if its the same suit play"), 0u);
        EXPECT_GT(CountStartingWith(game.log, "Seat2: Check if its the same suit play"), 0u);

        // Line for line what a person's game with the same touches writes.
        const std::vector<std::string> person = ReplayTouches(seed, game);
        ASSERT_EQ(person.size(), game.log.size());
        for (std::size_t i = 0; i < person.size(); ++i)
            ASSERT_EQ(game.log[i], person[i]) << "first difference at line " << i;
    }
}

}  // namespace
