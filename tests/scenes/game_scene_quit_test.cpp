// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving the game for the lobby through the back panel at any moment: the old
// scene's tweens stop quietly, nothing of the game runs afterwards, and (in the
// sanitizer build) nothing touches freed memory.
#include <gtest/gtest.h>

#include <functional>

#include "tests/scenes/game_run.h"
#include "scenes/scene_services_paths.h"

namespace shared_paths = sceneservices::paths;

namespace {

using gamerun::GameRun;

struct QuitCase {
    const char* name;
    // The line after which the player presses back and leaves; `count` picks the
    // n-th such line of the game.
    const char* line;
    int count;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class GameSceneQuit : public ::testing::TestWithParam<QuitCase> {};

TEST_P(GameSceneQuit, LeavingForTheLobbyStopsTheGameCleanly) {
    const QuitCase& c = GetParam();
    GameRun run(11);
    run.engine.RegisterScene("LobbyScene",
                             [](engine::Element& root) { root.CreateChild("StubLobby"); });

    std::vector<std::string> linesAfterLeaving;
    bool left = false;
    int seen = 0;
    gamerun::ProbeSink sink;
    sink.probe = [&](std::string_view line) {
        if (left) linesAfterLeaving.emplace_back(line);
        if (line.starts_with(c.line)) ++seen;
    };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    ASSERT_TRUE(run.PlayUntil([&] { return seen >= c.count; }));
    // Something of the game is still in motion at this moment.
    ASSERT_GT(run.engine.Tweens().ActiveCount(), 0u);

    run.driver.PressBack();
    ASSERT_TRUE(run.driver.Touch(shared_paths::kQuitButton));
    run.driver.Step(0.01f);
    ASSERT_EQ(run.engine.ActiveSceneName(), "LobbyScene");
    ASSERT_NE(run.engine.SceneRoot().Find("StubLobby"), nullptr);
    left = true;

    run.driver.RunFor(60);
    for (const std::string& line : linesAfterLeaving) ADD_FAILURE() << "after leaving: " << line;
    EXPECT_EQ(run.engine.Tweens().ActiveCount(), 0u);
    EXPECT_TRUE(sink.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, GameSceneQuit,
    ::testing::Values(QuitCase{"MidShuffle", "__InitRound: mDealerIndex = ", 1},
                      QuitCase{"MidFirstDeal",
                               "__DistributeCards: isDistributingToTrumpSetter = True", 1},
                      QuitCase{"MidSecondDeal", "__DistributeCards: End of loop", 1},
                      QuitCase{"WhileABotThinks", "__GivePlayingCard ", 4},
                      QuitCase{"MidPlayedCardFlight", "__SetCardFromPlayer: playerIndex = ", 5},
                      QuitCase{"MidTrickGather", "__PlayerTrickWinAnimation: winnerIndex = ", 2},
                      QuitCase{"MidTrade", "__DoTrade: Player ", 1},
                      QuitCase{"ScoreCardBetweenRounds", "__OnRoundEnd: Show scoreboard", 1}),
    [](const ::testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
