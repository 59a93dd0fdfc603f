// SPDX-License-Identifier: GPL-3.0-or-later
// Looking again at the decisions made before play: a trump choice and a card given
// back in a trade are marked when the expert's own choice takes clearly more tricks,
// never when the choice made was the expert's, and the round's count adds them to
// the card plays.
#include <gtest/gtest.h>

#include "gameplay/background_review.h"
#include "gameplay/rules/decision_review.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/round_state.h"
#include "tests/support/card_values.h"

namespace {

using rules::CardValue;
using rules::RoundState;

using testvalues::C;
using testvalues::D;
using testvalues::H;
using testvalues::S;

// Round 1 on deal 5: seat 0 sets trump with five cards, four of them the top spades.
expert::TrumpChoiceMade TrumpWith(CardType chosen) {
    RoundState r;
    r.BeginGame(5);
    r.BeginRound(1, 2);
    r.Deal(0, std::vector<CardValue>{S(15), S(14), S(13), S(12), D(8)});
    return {rules::MakeSeatView(r, 0), chosen};
}

TEST(DecisionReview, ATrumpChoiceIsMarkedOnlyWhenTheExpertsSuitTakesClearlyMore) {
    struct Case {
        CardType chosen;
        bool marked;
    };
    for (const Case& c : {Case{CardType::Spade, false}, Case{CardType::Diamond, true},
                          Case{CardType::Heart, true}, Case{CardType::Club, true}}) {
        const expert::TrumpVerdict v = expert::ReviewTrump(TrumpWith(c.chosen));
        EXPECT_EQ(v.chosen, c.chosen);
        ASSERT_EQ(v.better.has_value(), c.marked) << static_cast<int>(c.chosen);
        if (!c.marked) continue;
        EXPECT_EQ(*v.better, CardType::Spade);
        // A suit of one eight, or none, against four top spades: a trick or more.
        EXPECT_GT(v.moreTricks, 1.0) << static_cast<int>(c.chosen);
    }
}

// Round 2, seat 1 named clubs; seat 0 took seven tricks against five in round 1 and
// takes two cards from seat 1, which took one against three. Seat 0 has taken the
// ace of diamonds and now gives one back.
expert::GiveMade GiveBack(CardValue card) {
    RoundState r;
    r.BeginGame(5);
    r.BeginRound(1, 2);
    r.tricksWon = {7, 1, 2};
    r.FinishRound();
    r.BeginRound(2, 0);
    const std::vector<CardValue> hands[3] = {
        {S(14), S(13), S(8), H(16), H(14), H(8), C(14), C(13), D(9), D(8)},
        {S(15), S(12), S(11), H(13), H(12), C(12), C(11), C(8), D(14), D(13)},
        {S(10), S(9), H(11), H(10), H(9), C(10), C(9), D(12), D(11), D(10)}};
    for (int s = 0; s < 3; ++s) r.Deal(s, hands[s]);
    r.ChooseTrump(1, CardType::Club);
    rules::SeatView view = rules::MakeSeatView(r, 0);
    rules::AddTradeInProgress(view, 1, 2, {D(14)}, {});
    view.hand = hands[0];
    view.hand.push_back(D(14));
    return {view, 1, 2, card};
}

TEST(DecisionReview, GivingAwayTheSevenOfHeartsIsMarkedAndTheExpertsOwnGiveIsNot) {
    const expert::GiveVerdict bad = expert::ReviewGive(GiveBack(H(16)));
    ASSERT_TRUE(bad.better.has_value());
    EXPECT_NE(*bad.better, H(16));
    EXPECT_EQ(bad.given, H(16));
    EXPECT_EQ(bad.givingSeat, 1);
    EXPECT_GT(bad.moreTricks, 0.25);

    const expert::GiveMade sample = GiveBack(H(16));
    const CardValue own =
        expert::DecideGive(sample.view, sample.givingSeat, sample.exchangesLeft, expert::HumanSeatOptions()).card;
    EXPECT_FALSE(expert::ReviewGive(GiveBack(own)).better.has_value());
    // The card just taken is no choice: it goes back to nobody.
    EXPECT_NE(own, D(14));
}

TEST(DecisionReview, TheRoundsCountAddsTheTrumpAndTheGivesToTheCards) {
    expert::RoundDecisions decisions;
    decisions.trump = TrumpWith(CardType::Diamond);
    decisions.gives = {GiveBack(H(16)), GiveBack(S(8))};
    RoundState noTricks;  // a record without tricks: no card plays to count
    noTricks.BeginGame(5);
    noTricks.BeginRound(1, 2);
    const expert::RoundVerdicts v = expert::ReviewRound(noTricks, 0, decisions);
    ASSERT_TRUE(v.trump.has_value());
    ASSERT_EQ(v.gives.size(), 2u);
    EXPECT_TRUE(v.cards.empty());
    const int gives = (v.gives[0].better ? 1 : 0) + (v.gives[1].better ? 1 : 0);
    EXPECT_EQ(v.Differences(), 1 + gives);
    EXPECT_GE(gives, 1);
}

// The game-over note's reviews run on a worker, one thread pacing itself: they come
// to what the review decides on the main thread, and the pace is asked after each deal.
TEST(DecisionReview, ABackgroundReviewPacesItselfAndComesToTheSameVerdicts) {
    expert::RoundDecisions decisions;
    decisions.trump = TrumpWith(CardType::Diamond);
    decisions.gives = {GiveBack(H(16)), GiveBack(S(8))};
    const expert::RoundVerdicts usual = expert::ReviewBeforePlay(decisions);

    expert::ExpertOptions background = game::BackgroundReviewOptions();
    EXPECT_EQ(background.threads, 1);
    ASSERT_TRUE(background.afterEachDeal);
    int deals = 0;
    background.afterEachDeal = [&deals, pace = background.afterEachDeal] {
        ++deals;
        pace();
    };
    const expert::RoundVerdicts paced = expert::ReviewBeforePlay(decisions, background);
    EXPECT_GE(deals, background.tradeAndTrumpSamples);
    ASSERT_TRUE(usual.trump && paced.trump);
    EXPECT_EQ(paced.trump->better, usual.trump->better);
    EXPECT_EQ(paced.trump->moreTricks, usual.trump->moreTricks);
    ASSERT_EQ(paced.gives.size(), usual.gives.size());
    for (size_t i = 0; i < usual.gives.size(); ++i) {
        EXPECT_EQ(paced.gives[i].better, usual.gives[i].better);
        EXPECT_EQ(paced.gives[i].moreTricks, usual.gives[i].moreTricks);
    }
    EXPECT_EQ(paced.Differences(), usual.Differences());
}

}  // namespace
