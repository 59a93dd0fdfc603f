// SPDX-License-Identifier: GPL-3.0-or-later
// A table that can no longer move is reported at once, by the driver's own loop: a seat
// that never answers, a controller left without a seat. A person who takes their time
// is not a stall, and a seat that breaks the rules is caught where its card arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/player.h"
#include "scenes/autopilot.h"
#include "tests/scenes/broken_table.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

using game::AI;
using game::GameManager;
using game::Player;
using game::PlayerAndAI;

namespace {

using gamerun::GameRun;

std::vector<std::string> StallLines(const engine::MemoryLogSink& sink) {
    std::vector<std::string> out;
    for (const std::string& error : sink.Errors())
        if (error.starts_with("game stalled")) out.push_back(error);
    return out;
}

TEST(StalledTable, ASeatThatNeverAnswersIsReportedAtOnce) {
    for (const int seat : {1, 2}) {
        SCOPED_TRACE(seat);
        GameRun run(5, GameSceneOptions{false});
        engine::MemoryLogSink sink;
        engine::ScopedLogSink scoped(&sink);
        run.Load();
        // The bare seat keeps every request and answers none.
        brokentable::ReplaceSeat<PlayerAndAI>(run.engine.SceneRoot(), seat);
        Autopilot pilot(run.driver);

        EXPECT_FALSE(pilot.PlayToGameOver());
        EXPECT_TRUE(run.driver.Stalled());
        // Within the first round's deal and tricks, not after the hour the game may take.
        EXPECT_LT(run.driver.Now(), 120);
        EXPECT_EQ(StallLines(sink), std::vector<std::string>{"game stalled in round 1, trick 1"});
    }
}

TEST(StalledTable, ABrokenRuleIsReportedAndSoIsTheTableItStops) {
    // A computer seat that names a card outside its hand.
    class MiscountingSeat : public AI {
      public:
        void SendPlayingCard(int) override {
            AI::SendPlayingCard(static_cast<int>(mPlayingCards.size()));
        }
    };
    GameRun run(5, GameSceneOptions{true});
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    brokentable::RecordedChecks checks;  // as in a release build: report and go on
    run.Load();
    brokentable::ReplaceSeat<MiscountingSeat>(run.engine.SceneRoot(), 1);

    EXPECT_FALSE(run.PlayToGameOver(3600));
    EXPECT_TRUE(run.driver.Stalled());
    EXPECT_EQ(checks.messages,
              std::vector<std::string>{"__SendPlayingCard 1: no card at index 10 in a hand of 10"});
    EXPECT_EQ(StallLines(sink), std::vector<std::string>{"game stalled in round 1, trick 1"});
}

TEST(StalledTable, AControllerWithoutItsSeatsIsReported) {
    GameRun run(5, GameSceneOptions{true});
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    run.game->mPlayerAndAis.pop_back();

    EXPECT_FALSE(run.driver.RunUntil([&] { return run.GameOverShown(); }, 3600));
    EXPECT_TRUE(run.driver.Stalled());
    EXPECT_LT(run.driver.Now(), 5);
    EXPECT_TRUE(sink.Contains(
        "__Start: GameManager is not wired to its managers and three seats; no game starts"));
    EXPECT_EQ(StallLines(sink), std::vector<std::string>{"game stalled in round 1, trick 1"});
}

TEST(StalledTable, StallLineNamesTheRoundAndTrickInPlay) {
    // Seat 2 goes quiet only from the second round's fourth trick on.
    class TiresLate : public AI {
      public:
        GameManager* game = nullptr;
        void GivePlayingCard(GiveCardCallback callback) override {
            int tricksDone = 0;
            for (const PlayerAndAI* seat : game->mPlayerAndAis) tricksDone += seat->mCurrentTrickWinCount;
            if (game->RoundCount() == 1 && tricksDone == 3) {
                PlayerAndAI::GivePlayingCard(std::move(callback));
                return;
            }
            AI::GivePlayingCard(std::move(callback));
        }
    };
    GameRun run(9, GameSceneOptions{true});
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    brokentable::ReplaceSeat<TiresLate>(run.engine.SceneRoot(), 2).game = run.game;

    EXPECT_FALSE(run.PlayToGameOver(3600));
    EXPECT_TRUE(run.driver.Stalled());
    EXPECT_EQ(StallLines(sink), std::vector<std::string>{"game stalled in round 2, trick 4"});
}

TEST(StalledTable, APersonThinkingForLongIsNoStall) {
    GameRun run(5, GameSceneOptions{false});
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    auto* human = run.FindComponent<Player>(game_paths::SeatPath(0));
    ASSERT_NE(human, nullptr);
    Autopilot pilot(run.driver);
    // Play up to the human's first turn, then touch nothing for ten minutes.
    while (!human->_isPlayingCard && run.driver.Now() < 600) {
        pilot.Step();
        run.driver.Advance();
    }
    ASSERT_TRUE(human->_isPlayingCard);
    run.driver.RunFor(600);
    EXPECT_FALSE(run.driver.Stalled());
    EXPECT_TRUE(StallLines(sink).empty());
    // And then the game goes on to its end.
    EXPECT_TRUE(pilot.PlayToGameOver());
    EXPECT_TRUE(StallLines(sink).empty());
}

TEST(StalledTable, ACardTheSeatMayNotPlayIsCaughtWhereItArrives) {
    GameRun run(5, GameSceneOptions{true});
    brokentable::RecordedChecks checks;
    run.Load();
    brokentable::ReplaceSeat<brokentable::RuleBreakingSeat>(run.engine.SceneRoot(), 1);

    // Reported, and the round still goes on: the table does not freeze over it.
    ASSERT_TRUE(run.PlayUntil([&] { return !checks.messages.empty(); }, 600));
    const std::string& message = checks.messages.front();
    EXPECT_TRUE(message.starts_with("__SetCardFromPlayer: seat 1 gave ")) << message;
    EXPECT_TRUE(message.ends_with(", which it may not play on this trick")) << message;
    EXPECT_TRUE(run.PlayToGameOver(3600));
    EXPECT_FALSE(run.driver.Stalled());
}

}  // namespace
