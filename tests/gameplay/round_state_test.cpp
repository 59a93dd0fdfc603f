// SPDX-License-Identifier: GPL-3.0-or-later
// The round record's rule steps, a seat's view of it, and its saved text: scripted
// rounds for the cases that matter (a play out of turn, a card not held, a trade, a
// void shown, what a seat knows after a trade between the two others).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "gameplay/rules/round_state.h"
#include "gameplay/rules/round_state_text.h"

namespace {

using rules::CardValue;
using rules::RoundState;

constexpr CardValue S(int v) { return {CardType::Spade, v}; }
constexpr CardValue H(int v) { return {CardType::Heart, v}; }
constexpr CardValue C(int v) { return {CardType::Club, v}; }
constexpr CardValue D(int v) { return {CardType::Diamond, v}; }

// Round 2, dealer 1: seat 2 sets trump (Club) and leads.
RoundState ScriptedRound() {
    RoundState r;
    r.BeginGame(99);
    r.BeginRound(1, 2);
    r.FinishRound();
    r.BeginRound(2, 1);
    const std::vector<CardValue> hands[3] = {{S(14), S(9), H(13), D(8)},
                                             {S(13), H(9), C(8), D(14)},
                                             {S(8), H(14), C(14), D(9)}};
    for (int s = 0; s < 3; ++s) r.Deal(s, hands[s]);
    r.ChooseTrump(2, CardType::Club);
    return r;
}

TEST(RoundRecord, AStepThatBreaksARuleIsRefusedAndChangesNothing) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    RoundState r = ScriptedRound();
    r.BeginTrick(2);
    const RoundState before = r;
    EXPECT_FALSE(r.Play(0, S(14)));  // seat 2 leads
    EXPECT_FALSE(r.Play(2, S(14)));  // not in its hand
    EXPECT_FALSE(r.FinishTrick(2));  // no cards yet
    EXPECT_FALSE(r.Trade({0, 1, {S(9)}, {S(13)}}));  // each gives what the other holds
    EXPECT_EQ(r, before);
    EXPECT_EQ(sink.Errors().size(), 4u);
}

TEST(RoundRecord, ATrickMovesCardsFromTheHandsToTheWinner) {
    RoundState r = ScriptedRound();
    r.BeginTrick(2);
    EXPECT_EQ(r.SeatToPlay(), 2);
    ASSERT_TRUE(r.Play(2, S(8)));
    ASSERT_TRUE(r.Play(0, S(14)));
    ASSERT_TRUE(r.Play(1, S(13)));
    EXPECT_EQ(r.SeatToPlay(), -1);
    ASSERT_TRUE(r.FinishTrick(0));
    EXPECT_EQ(r.tricksWon, (std::array<int, 3>{1, 0, 0}));
    ASSERT_EQ(r.tricks.size(), 1u);
    EXPECT_EQ(r.tricks[0].leader, 2);
    EXPECT_EQ(r.CardCount(), 12);
    EXPECT_FALSE(r.HoldsCard(0, S(14)));
}

TEST(RoundRecord, ATradeSwapsTheCardsAndKeepsTheHandsInOrder) {
    RoundState r = ScriptedRound();
    ASSERT_TRUE(r.Trade({0, 1, {D(14)}, {S(9)}}));
    EXPECT_EQ(r.hands[0], (std::vector<CardValue>{S(14), H(13), D(14), D(8)}));
    EXPECT_EQ(r.hands[1], (std::vector<CardValue>{S(13), S(9), H(9), C(8)}));
}

TEST(SeatViewOfTheRecord, OnlyWhatTheSeatSaw) {
    RoundState r = ScriptedRound();
    ASSERT_TRUE(r.Trade({0, 1, {D(14)}, {S(9)}}));
    r.BeginTrick(2);
    ASSERT_TRUE(r.Play(2, H(14)));
    ASSERT_TRUE(r.Play(0, H(13)));
    ASSERT_TRUE(r.Play(1, H(9)));
    ASSERT_TRUE(r.FinishTrick(2));
    r.BeginTrick(2);
    ASSERT_TRUE(r.Play(2, D(9)));
    ASSERT_TRUE(r.Play(0, D(14)));
    ASSERT_TRUE(r.Play(1, C(8)));  // no diamond left: trumps

    const rules::SeatView outsider = rules::MakeSeatView(r, 2);
    EXPECT_EQ(outsider.hand, r.hands[2]);
    ASSERT_EQ(outsider.trades.size(), 1u);
    EXPECT_EQ(outsider.trades[0].cardCount, 1);
    EXPECT_TRUE(outsider.trades[0].taken.empty());
    EXPECT_TRUE(outsider.trades[0].given.empty());
    for (const auto& held : outsider.knownHeld) EXPECT_TRUE(held.empty());
    EXPECT_TRUE(outsider.voids[1][static_cast<int>(CardType::Diamond)]);
    EXPECT_FALSE(outsider.voids[1][static_cast<int>(CardType::Club)]);  // it trumped
    EXPECT_EQ(outsider.currentTrick.cards.size(), 3u);
    EXPECT_EQ(outsider.handSizes, (std::array<int, 3>{2, 2, 2}));

    // The giver knows the card it gave is with the taker until played; the taker knows
    // the card it gave back (the nine of spades) is with the giver.
    const rules::SeatView giver = rules::MakeSeatView(r, 1);
    EXPECT_TRUE(giver.knownHeld[0].empty());  // the ace of diamonds was played
    const rules::SeatView taker = rules::MakeSeatView(r, 0);
    EXPECT_EQ(taker.knownHeld[1], (std::vector<CardValue>{S(9)}));
    EXPECT_EQ(taker.trades[0].taken, (std::vector<CardValue>{D(14)}));
}

TEST(SeatViewOfTheRecord, ATradeBetweenTheOthersForgetsWhatTheyHeld) {
    RoundState r = ScriptedRound();
    ASSERT_TRUE(r.Trade({0, 1, {D(14)}, {S(9)}}));
    ASSERT_TRUE(r.Trade({1, 2, {C(14)}, {S(9)}}));  // the nine may have moved on
    const rules::SeatView seat0 = rules::MakeSeatView(r, 0);
    EXPECT_TRUE(seat0.knownHeld[1].empty());
    EXPECT_TRUE(seat0.knownHeld[2].empty());
    EXPECT_TRUE(seat0.trades[1].taken.empty());
}

TEST(SavedRoundText, ReadsBackAsTheSameRecord) {
    RoundState r = ScriptedRound();
    ASSERT_TRUE(r.Trade({0, 1, {D(14)}, {S(9)}}));
    r.BeginTrick(2);
    ASSERT_TRUE(r.Play(2, H(14)));
    const rules::RoundTextResult read = rules::ReadRoundText(rules::WriteRoundText(r));
    ASSERT_TRUE(read.state) << read.error;
    EXPECT_EQ(*read.state, r);
}

TEST(SavedRoundText, KeepsTheExpertsCountsOfTheFinishedRounds) {
    RoundState r = ScriptedRound();
    r.differentDecisions = {3, -1};  // round 2's count was not worked out
    const rules::RoundTextResult read = rules::ReadRoundText(rules::WriteRoundText(r));
    ASSERT_TRUE(read.state) << read.error;
    EXPECT_EQ(read.state->differentDecisions, (std::vector<int>{3, -1}));
    EXPECT_EQ(*read.state, r);
}

TEST(SavedRoundText, AGameSavedBeforeTheCountsWereKeptStillContinues) {
    // ScriptedRound() as the first version of the text wrote it.
    const rules::RoundTextResult read = rules::ReadRoundText(
        "quorvel-game 1 99 2 1 2 2 2 3 2 5 0 0 0 0 0 0 5 3 2 4 0 14 0 9 1 13 3 8 4 0 13 1 9 2 8 3 14 4 0 8 "
        "1 14 2 14 3 9 -1 -1 0 0 0 1 0 0 0 18228339967503560013 end");
    ASSERT_TRUE(read.state) << read.error;
    EXPECT_EQ(*read.state, ScriptedRound());
    EXPECT_TRUE(read.state->differentDecisions.empty());
}

TEST(SavedRoundText, ADamagedTextSaysWhy) {
    const std::string good = rules::WriteRoundText(ScriptedRound());
    struct Case {
        std::string text;
        const char* why;
    };
    RoundState twice = ScriptedRound();
    twice.hands[1].push_back(S(14));  // the spade ace in a second hand
    const std::string newer = "quorvel-game " + std::to_string(rules::kRoundTextVersion + 1) + " 1";
    for (const Case& c : {Case{"", "not a saved game"}, Case{newer, "newer version"},
                          Case{good.substr(0, good.size() - 10), "ends before"},
                          Case{"quorvel-game 1 x", "ends before"},
                          Case{good.substr(0, good.rfind(' ', good.size() - 5)) + " 12 end",
                               "checksum"},
                          Case{rules::WriteRoundText(twice), "two places"}}) {
        const rules::RoundTextResult read = rules::ReadRoundText(c.text);
        EXPECT_FALSE(read.state) << c.text;
        EXPECT_NE(read.error.find(c.why), std::string::npos) << read.error << " for " << c.text;
    }
}

}  // namespace
