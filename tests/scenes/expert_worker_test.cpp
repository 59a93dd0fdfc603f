// SPDX-License-Identifier: GPL-3.0-or-later
// Expert computer seats deciding on a worker thread, as in the window: the game goes
// exactly as when they decide on the main thread (every card, trump and trade), the
// table waits for each answer, and closing the scene while a decision is being worked
// out is safe.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "gameplay/ai.h"
#include "gameplay/rules/round_state.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

using game::AI;

namespace {

GameSceneOptions ExpertSeatZero(bool onWorker) {
    GameSceneOptions options{true};
    options.seatZeroLevel = OpponentLevel::Expert;
    options.opponents = OpponentLevel::Normal;
    options.expertOnWorker = onWorker;
    return options;
}

// Each round's record as it is booked, and the error lines, of one whole game.
struct PlayedGame {
    std::vector<rules::RoundState> rounds;
    std::vector<std::string> errors;
};

// Plays on until `stop`: frames of the poll's length, with a pause of real time
// whenever the seat is still deciding (the worker's answers come in real time; the
// virtual clock would otherwise run far ahead of them).
bool PlayOnUntil(gamerun::GameRun& run, AI& expert, const std::function<bool()>& stop) {
    run.driver.SetMode(engine::HeadlessDriver::Mode::FixedStep);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!stop() && std::chrono::steady_clock::now() < end) {
        if (run.NextRoundOffered()) run.driver.Touch(game_paths::kNextRoundButton);
        run.driver.Advance();
        if (expert.Deciding()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return stop();
}

PlayedGame Play(uint64_t seed, bool onWorker) {
    gamerun::GameRun run(seed, ExpertSeatZero(onWorker));
    gamerun::ProbeSink sink;
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    PlayedGame game;
    run.game->mOnRoundFinished = [&](const rules::RoundState& r) { game.rounds.push_back(r); };
    AI* expert = run.FindComponent<AI>(game_paths::SeatPath(0));
    EXPECT_NE(expert, nullptr);
    if (!expert) return game;
    EXPECT_EQ(expert->mDecideOnMainThread, !onWorker);
    EXPECT_TRUE(PlayOnUntil(run, *expert, [&] { return run.GameOverShown(); }));
    game.errors = sink.errors;
    return game;
}

TEST(ExpertOnAWorker, PlaysTheSameGameAsOnTheMainThread) {
    const PlayedGame main = Play(51, false);
    const PlayedGame worker = Play(51, true);
    ASSERT_EQ(main.rounds.size(), 6u);
    ASSERT_EQ(worker.rounds.size(), 6u);
    int expertTrades = 0;
    for (std::size_t r = 0; r < main.rounds.size(); ++r) {
        EXPECT_EQ(worker.rounds[r].trump, main.rounds[r].trump) << "round " << r + 1;
        EXPECT_EQ(worker.rounds[r].trades, main.rounds[r].trades) << "round " << r + 1;
        EXPECT_EQ(worker.rounds[r].tricks, main.rounds[r].tricks) << "round " << r + 1;
        for (const rules::TradeRecord& t : main.rounds[r].trades) expertTrades += t.takingSeat == 0;
    }
    // The game holds the expert's trump choices and trades, not its cards alone.
    EXPECT_EQ(main.rounds[0].trumpSetter, 0);
    EXPECT_GT(expertTrades, 0);
    EXPECT_EQ(worker.errors, std::vector<std::string>{});
}

TEST(ExpertOnAWorker, TheSceneClosedMidDecisionLeavesNothingBehind) {
    // Closed while the trump, a card and a trade are being worked out (the sanitizer
    // build sees any use of a freed seat or a write into freed memory).
    using Moment = std::function<bool(const gamerun::GameRun&)>;
    const std::vector<std::pair<const char*, Moment>> moments = {
        {"trump", [](const gamerun::GameRun& run) { return run.game->Round().phase == rules::RoundPhase::Dealing; }},
        {"card", [](const gamerun::GameRun& run) { return run.game->Round().phase == rules::RoundPhase::Playing; }},
        {"trade", [](const gamerun::GameRun& run) {
             return run.game->Round().phase == rules::RoundPhase::TrumpChosen && run.game->Round().round > 1;
         }},
    };
    for (const auto& [name, moment] : moments) {
        gamerun::GameRun run(52, ExpertSeatZero(true));
        gamerun::ProbeSink sink;
        engine::ScopedLogSink scoped(&sink);
        run.Load();
        AI* expert = run.FindComponent<AI>(game_paths::SeatPath(0));
        ASSERT_NE(expert, nullptr);
        ASSERT_TRUE(PlayOnUntil(run, *expert, [&, &moment = moment] { return expert->Deciding() && moment(run); }))
            << name;
        run.engine.LoadSceneNow(kGameSceneName);  // a new scene replaces it mid-decision
        for (int i = 0; i < 50; ++i) run.driver.Step(0.05f);
        EXPECT_EQ(sink.errors, std::vector<std::string>{}) << name;
    }
}

}  // namespace
