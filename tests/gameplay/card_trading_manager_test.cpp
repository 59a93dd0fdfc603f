// SPDX-License-Identifier: GPL-3.0-or-later
// The trading settlement end to end: which seat's TradeCards runs, with what, in what
// order, and the 0.4 s pauses between trades and before the callback.
#include <gtest/gtest.h>

#include "gameplay/card_trading_manager.h"
#include "gameplay/player_and_ai.h"
#include "tests/gameplay/seat_test_support.h"

using game::CardTradingManager;
using game::PlayerAndAI;
using game::Callback;

namespace {

struct TradeCall {
    int seat;
    int from;
    int count;
    double at;
};

// A seat whose trade takes a fixed time and is recorded.
class RecordingSeat : public PlayerAndAI {
  public:
    std::vector<TradeCall>* calls = nullptr;
    float tradeDuration = 1.0f;
    void TradeCards(int from, int count, Callback callback) override {
        calls->push_back({mPlayerIndex, from, count, GetEngine().GetTime().time});
        engine::Tweens().Delay(*this, tradeDuration, std::move(callback));
    }
};

struct SettlementCase {
    std::vector<int> targets;
    std::vector<int> won;
    std::vector<std::array<int, 3>> trades;  // taker, giver, count, in running order
};

class CardTradingManagerTest : public ::testing::TestWithParam<SettlementCase> {
  protected:
    seattest::BareTable table;
    CardTradingManager& manager =
        table.root.CreateChild("Trading").AddComponent<CardTradingManager>();
    std::vector<TradeCall> calls;

    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            auto& seat = table.root.CreateChild("Seat").AddComponent<RecordingSeat>();
            seat.mPlayerIndex = i;
            seat.calls = &calls;
            manager.mPlayerAndAis.push_back(&seat);
        }
        table.driver.Step(0);
    }
};

constexpr float kTradeDuration = 1.0f;
constexpr float kPause = 0.4f;

TEST_P(CardTradingManagerTest, RunsTheTradesInOrderWithPauses) {
    const SettlementCase& c = GetParam();
    const double start = table.driver.Now();
    double doneAt = -1;
    int doneCount = 0;
    manager.TradeCardsIfNeeded(c.won, c.targets, [&] {
        doneAt = table.driver.Now();
        ++doneCount;
    });
    if (c.trades.empty()) {
        // Nothing to settle: the hand may start within the call.
        EXPECT_EQ(doneCount, 1);
        EXPECT_EQ(doneAt, start);
        EXPECT_TRUE(calls.empty());
        return;
    }
    table.driver.RunFor(20);
    ASSERT_EQ(calls.size(), c.trades.size());
    for (std::size_t k = 0; k < calls.size(); ++k) {
        EXPECT_EQ(calls[k].seat, c.trades[k][0]) << "trade " << k;
        EXPECT_EQ(calls[k].from, c.trades[k][1]) << "trade " << k;
        EXPECT_EQ(calls[k].count, c.trades[k][2]) << "trade " << k;
        EXPECT_NEAR(calls[k].at - start, k * (kTradeDuration + kPause), 1e-4) << "trade " << k;
    }
    EXPECT_EQ(doneCount, 1);
    EXPECT_NEAR(doneAt - start, calls.size() * (kTradeDuration + kPause), 1e-4);
    EXPECT_TRUE(manager._playerCardTradesData.empty());
}

// What the table says is running (its caption) is the trade whose seat is exchanging
// now: set from the call until the seat reports, empty in each pause.
TEST_F(CardTradingManagerTest, TellsWhichTradeRunsAndNoneInThePauses) {
    using rules::CardTrade;
    manager.TradeCardsIfNeeded({6, 1, 3}, {3, 2, 5}, [] {});
    EXPECT_EQ(manager.CurrentTrade(), (CardTrade{0, 1, 1}));
    table.driver.RunFor(kTradeDuration + kPause / 2);
    EXPECT_EQ(manager.CurrentTrade(), std::nullopt);
    table.driver.RunFor(kPause);
    EXPECT_EQ(manager.CurrentTrade(), (CardTrade{0, 2, 2}));
    table.driver.RunFor(kTradeDuration);
    EXPECT_EQ(manager.CurrentTrade(), std::nullopt);
    EXPECT_FALSE(manager.IsTrading());
}

INSTANTIATE_TEST_SUITE_P(
    Settlements, CardTradingManagerTest,
    ::testing::Values(SettlementCase{{0, 0, 0}, {0, 0, 0}, {}},           // first round
                      SettlementCase{{5, 3, 2}, {5, 3, 2}, {}},           // everyone on target
                      SettlementCase{{5, 3, 2}, {3, 5, 2}, {{1, 0, 2}}},  // one above, one short
                      SettlementCase{{2, 5, 3}, {5, 2, 3}, {{0, 1, 3}}},
                      SettlementCase{
                          {3, 2, 5}, {6, 1, 3}, {{0, 1, 1}, {0, 2, 2}}},  // one taker, two short
                      SettlementCase{{5, 3, 2}, {2, 4, 4}, {{1, 0, 3}, {2, 0, 3}}}
                      // two takers, one short
                      ));

TEST(CardTradingManagerLog, NumbersTheTradesFromOne) {
    seattest::BareTable table;
    auto& manager = table.root.CreateChild("Trading").AddComponent<CardTradingManager>();
    std::vector<TradeCall> calls;
    for (int i = 0; i < 3; ++i) {
        auto& seat = table.root.CreateChild("Seat").AddComponent<RecordingSeat>();
        seat.mPlayerIndex = i;
        seat.calls = &calls;
        manager.mPlayerAndAis.push_back(&seat);
    }
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    manager.TradeCardsIfNeeded({2, 4, 4}, {5, 3, 2}, nullptr);
    table.driver.RunFor(10);
    EXPECT_TRUE(sink.Contains(
        "__TradeCardsIfNeeded: Trade #1 Data: Player trading cards = 1, Player giving cards = 0, "
        "Cards being traded = 3"));
    EXPECT_TRUE(sink.Contains(
        "__TradeCardsIfNeeded: Trade #2 Data: Player trading cards = 2, Player giving cards = 0, "
        "Cards being traded = 3"));
    EXPECT_EQ(sink.Count("__DoTrade: Player 1"), 1u);
    EXPECT_EQ(sink.Count("__DoTrade: Player 2"), 1u);
    EXPECT_EQ(sink.Count("__OnTradingComplete: "), 1u);
}

}  // namespace
