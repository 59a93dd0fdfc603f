// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/trading_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

#include "engine/core/log.h"

namespace {

using rules::CardTrade;
using Trades = std::vector<CardTrade>;

TEST(GetCardTrades, TableOfSettlements) {
    struct Case {
        const char* name;
        // The table lists target before won, while GetCardTrades takes won first. Swapping them
        // would turn winners into losers and reverse the trades.
        std::array<int, 3> target;
        std::array<int, 3> won;
        Trades expected;
    };
    // A trade is written as the seat above target, the seat short of it, and the number of cards.
    // With target 3 2 5 and won 6 1 3, seat 0 is 3 above while seats 1 and 2 are short by 1 and 2,
    // giving {0, 1, 1} and {0, 2, 2}. With two seats above, each trades the full shortfall: seat 1
    // is only 1 above, yet trades 3 with seat 0.
    const Case cases[] = {
        {"first round: all zero", {0, 0, 0}, {0, 0, 0}, {}},
        {"all on target", {5, 3, 2}, {5, 3, 2}, {}},
        {"one above, one short by 2", {5, 3, 2}, {3, 5, 2}, {{1, 0, 2}}},
        {"one above, one short by 3", {2, 5, 3}, {5, 2, 3}, {{0, 1, 3}}},
        {"one above, two short: lower short seat first",
         {3, 2, 5},
         {6, 1, 3},
         {{0, 1, 1}, {0, 2, 2}}},
        {"two above, one short: each takes the full shortfall",
         {5, 3, 2},
         {2, 4, 4},
         {{1, 0, 3}, {2, 0, 3}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::GetCardTrades(c.won, c.target), c.expected) << c.name;
}

TEST(GetCardTrades, LogLinesNumberTheTradesFromOne) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    const std::array<int, 3> won{2, 4, 4};
    const std::array<int, 3> target{5, 3, 2};
    rules::GetCardTrades(won, target);
    // The full list is compared, so the order of the lines and the line with an empty tail after
    // each trade count too. Numbering starts at 1, although the trades sit in the list from 0.
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{
                                "__TradeCardsIfNeeded: playersWhoWentAboveTarget len = 2",
                                "__TradeCardsIfNeeded: losingPlayerCardTradeCount len = 1",
                                "__TradeCardsIfNeeded: Trade #1 Data: Player trading cards = 1, "
                                "Player giving cards = 0, "
                                "Cards being traded = 3",
                                "__TradeCardsIfNeeded: ",
                                "__TradeCardsIfNeeded: Trade #2 Data: Player trading cards = 2, "
                                "Player giving cards = 0, "
                                "Cards being traded = 3",
                                "__TradeCardsIfNeeded: ",
                            }));
}

TEST(GetCardTrades, NothingToTradeWritesOnlyTheLengths) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    const std::array<int, 3> zeros{0, 0, 0};
    EXPECT_TRUE(rules::GetCardTrades(zeros, zeros).empty());
    // Both length lines are written even when no trade follows.
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{
                                "__TradeCardsIfNeeded: playersWhoWentAboveTarget len = 0",
                                "__TradeCardsIfNeeded: losingPlayerCardTradeCount len = 0"}));
}

TEST(DrawTradePositions, DistinctPositionsRemovedFromTheTop) {
    // A fixed seed makes each run draw the same positions.
    std::mt19937 rng(3);
    // Runs from no cards up to the whole pool of ten, where each position must be drawn exactly
    // once.
    for (int count = 0; count <= 10; ++count) {
        const auto positions = rules::DrawTradePositions(count, rng);
        ASSERT_EQ(positions.drawn.size(), static_cast<std::size_t>(count));
        const std::set<int> distinct(positions.drawn.begin(), positions.drawn.end());
        EXPECT_EQ(distinct.size(), positions.drawn.size());
        for (int p : positions.drawn) {
            EXPECT_GE(p, 0);
            EXPECT_LT(p, 10);
        }
        // Sorted when read backwards means the removal order runs from highest to lowest. Erasing
        // in that order keeps the remaining positions valid: with 2 and 7, erasing 2 first would
        // move the card at 7 down to 6.
        EXPECT_TRUE(std::is_sorted(positions.removalOrder.rbegin(), positions.removalOrder.rend()));
        EXPECT_EQ(std::set<int>(positions.removalOrder.begin(), positions.removalOrder.end()),
                  distinct);
    }
    EXPECT_EQ(rules::DrawTradePositions(12, rng).drawn.size(), 10u)
        << "cannot take more than the pool";
    // The third argument is the pool size; an empty pool yields nothing, whatever the count asked
    // for.
    EXPECT_TRUE(rules::DrawTradePositions(3, rng, 0).drawn.empty());
}

TEST(DrawTradePositions, DrawsAreUniformOverThePool) {
    // Each position is equally likely first and second: an off-by-one in the draw
    // range would starve position 9 or crowd position 0.
    std::mt19937 rng(11);
    std::array<int, 10> first{};
    std::array<int, 10> second{};
    const int trials = 50000;
    for (int t = 0; t < trials; ++t) {
        const auto positions = rules::DrawTradePositions(2, rng);
        ++first[static_cast<std::size_t>(positions.drawn[0])];
        ++second[static_cast<std::size_t>(positions.drawn[1])];
    }
    for (int p = 0; p < 10; ++p) {
        // Each position is expected 5000 times, give or take 500. Chance alone strays by about 67,
        // while a draw over nine positions would give roughly 5556 to each and 0 to the one left
        // out.
        EXPECT_NEAR(first[static_cast<std::size_t>(p)], trials / 10, trials / 100) << p;
        // The second position can't repeat the first, but over many trials it is still even: 9/10
        // * 1/9 = 1/10.
        EXPECT_NEAR(second[static_cast<std::size_t>(p)], trials / 10, trials / 100) << p;
    }
}

TEST(TradeTimetable, DefaultMoveDuration) {
    const auto timetable = rules::MakeTradeTimetable(0.35f);
    EXPECT_NEAR(timetable.delayPerTrade, 0.5f, 1e-6);
    EXPECT_NEAR(timetable.PairStart(0), 0.0f, 1e-6);
    EXPECT_NEAR(timetable.PairStart(1), 1.15f, 1e-5);
    EXPECT_NEAR(timetable.PairStart(2), 2.3f, 1e-5);
    EXPECT_NEAR(timetable.GiveTime(1) - timetable.PairStart(1), 0.65f, 1e-5);
    // Each pair takes 1.15 s and a closing 0.3 s follows: 3 * 1.15 + 0.3 = 3.75. With no pairs
    // only the 0.3 s remains, so completion is never immediate.
    EXPECT_NEAR(timetable.CompletionTime(3), 3.75f, 1e-5);
    EXPECT_NEAR(timetable.CompletionTime(0), 0.3f, 1e-6);
}

}  // namespace
