// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games of "GameScene" with the human seat played through touches only: trump
// on the panel, trades by touch, cards by touch, the score card's buttons.
#include <gtest/gtest.h>

#include "engine/core/widgets.h"
#include "gameplay/player.h"
#include "scenes/autopilot.h"
#include "tests/scenes/human_game_observer.h"

using game::Player;
using game::PlayerAndAI;

namespace {

using gamerun::GameRun;

// The face-down slots are shuffled per trade, so which seed gives a double trade
// depends on that stream too.
constexpr uint64_t kTwoTradeSeed = 3;

// No card reacts any more: none is reachable by a touch, none is left in a hand.
void ExpectNoCardTouchable(GameRun& run) {
    for (const CardEntry& entry : run.deck->GameDeck())
        EXPECT_FALSE(run.driver.TouchElement(*entry.view)) << entry.ToString();
    for (PlayerAndAI* seat : run.game->mPlayerAndAis) EXPECT_TRUE(seat->mPlayingCards.empty());
    const auto* player = dynamic_cast<const Player*>(run.game->mPlayerAndAis[0]);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->_isPlayingCard);
    EXPECT_FALSE(player->_isTradingCards);
}

struct GameOutcome {
    Autopilot::Counters counters;
    int humanTrades = 0;
    int maxHumanTradesInOneRound = 0;
};

GameOutcome PlayOneGame(uint64_t seed) {
    GameRun run(seed, GameSceneOptions{false});
    gamerun::ProbeSink sink;
    humangame::HumanGameObserver observer(run);
    sink.probe = [&](std::string_view line) { observer.OnLine(line); };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    Autopilot pilot(run.driver);
    EXPECT_TRUE(pilot.PlayToGameOver()) << "seed " << seed;

    const Autopilot::Counters& c = pilot.GetCounters();
    // The human sets trump in rounds 1 and 4 and plays one card in each of 60 tricks.
    EXPECT_EQ(c.trumpChoices, 2) << "seed " << seed;
    EXPECT_EQ(c.plays, 60) << "seed " << seed;
    EXPECT_EQ(c.nextRounds, 5) << "seed " << seed;
    EXPECT_EQ(c.ruleDisagreements, 0) << "seed " << seed;
    EXPECT_EQ(c.missedTouches, 0) << "seed " << seed;
    EXPECT_EQ(c.takes, c.gives) << "seed " << seed;
    EXPECT_EQ(c.tradesSeen, observer.humanTrades) << "seed " << seed;
    EXPECT_EQ(observer.handsStarted, 6);
    EXPECT_EQ(observer.cardsChecked, 180);
    EXPECT_EQ(observer.humanCardsChecked, 60);

    humangame::ExpectFinishedScoreCard(run.engine.SceneRoot());
    ExpectNoCardTouchable(run);
    return {c, observer.humanTrades, observer.maxHumanTradesInOneRound};
}

TEST(HumanGames, WholeGamesThroughTouchesOnly) {
    int gamesWithHumanTrades = 0;
    for (uint64_t seed : {1, 2, 3, 4}) {
        const GameOutcome outcome = PlayOneGame(seed);
        if (outcome.humanTrades > 0) ++gamesWithHumanTrades;
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "first failing seed: " << seed;
            break;
        }
    }
    // At least one of these deals has the human trade.
    EXPECT_GE(gamesWithHumanTrades, 1);
}

TEST(HumanGames, TwoTradesInOneSettlement) {
    // The human went above target while both computer seats fell short: it trades with
    // one, then the other, and the first partner's cards keep their stale handlers.
    const GameOutcome outcome = PlayOneGame(kTwoTradeSeed);
    EXPECT_EQ(outcome.maxHumanTradesInOneRound, 2);
    EXPECT_GT(outcome.counters.takes, outcome.humanTrades);
}

}  // namespace
