// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-built end positions where the best card is certain, whatever the hidden cards
// hold: the expert must find it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/rules/expert_advice.h"
#include "gameplay/rules/expert_knowledge.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/expert_playout.h"
#include "gameplay/rules/value_cards.h"

namespace {

using rules::CardValue;

constexpr CardType S = CardType::Spade;
constexpr CardType H = CardType::Heart;
constexpr CardType C = CardType::Club;
constexpr CardType D = CardType::Diamond;

struct EndPosition {
    const char* name;
    std::vector<CardValue> hand;                   // seat 0, last to play
    std::vector<CardValue> trick;                  // seats 1 and 2
    std::array<std::vector<CardValue>, 2> hidden;  // seats 1 and 2 hold
    CardValue best;
};

// Trick 9 of a round with diamonds as trump: every card not in play is gone. The
// cards gone are listed one per finished trick entry: only which cards are out
// matters to the seat here, and no void is shown by them.
rules::SeatView ViewOf(const EndPosition& p) {
    rules::SeatView v;
    v.seat = 0;
    v.round = 1;
    v.dealer = 1;
    v.trumpSetter = 2;
    v.trump = D;
    v.targets = {2, 3, 5};
    v.tricksWon = {3, 3, 2};
    v.hand = p.hand;
    v.handSizes = {static_cast<int>(p.hand.size()), static_cast<int>(p.hidden[0].size()),
                   static_cast<int>(p.hidden[1].size())};
    v.currentTrick.leader = 1;
    for (std::size_t k = 0; k < p.trick.size(); ++k)
        v.currentTrick.cards.push_back({static_cast<int>(k) + 1, p.trick[k]});
    vcards::Mask inPlay = 0;
    for (const CardValue& c : p.hand) inPlay |= vcards::Bit(vcards::FromValue(c));
    for (const CardValue& c : p.trick) inPlay |= vcards::Bit(vcards::FromValue(c));
    for (const auto& h : p.hidden)
        for (const CardValue& c : h) inPlay |= vcards::Bit(vcards::FromValue(c));
    for (vcards::Mask gone = vcards::kFullDeck & ~inPlay; gone; gone &= gone - 1) {
        rules::TrickView t;
        t.leader = 0;
        t.winner = 0;
        t.cards = {{0, vcards::ToValue(static_cast<vcards::Card>(std::countr_zero(gone)))}};
        v.tricks.push_back(t);
    }
    return v;
}

TEST(ExpertPositions, FindsTheCertainBestCard) {
    const std::vector<EndPosition> positions{
        // Only the ace takes this trick; kept, it would fall to a trump or a spade lead.
        {"the only winning card",
         {{H, 14}, {H, 9}},
         {{H, 13}, {H, 12}},
         {{{{S, 8}}, {{D, 8}}}},
         {H, 14}},
        // Void in spades, it must trump: the queen beats the ten on the table and leaves
        // the nine to win the last trick; the nine would lose both.
        {"a forced trump", {{D, 12}, {D, 9}}, {{S, 14}, {D, 10}}, {{{{H, 8}}, {{C, 8}}}}, {D, 12}},
        // It cannot take this trick; the club ace is sure to take the last one, which is
        // led in clubs by whoever wins this.
        {"a sure last trick",
         {{C, 14}, {H, 8}},
         {{S, 14}, {S, 9}},
         {{{{C, 9}}, {{C, 10}}}},
         {H, 8}},
    };
    for (const EndPosition& p : positions) {
        const rules::SeatView view = ViewOf(p);
        // The position is one the seat could be in: its knowledge holds for the truth.
        std::array<vcards::CardList, 3> truth{};
        for (const CardValue& c : p.hand) truth[0].Push(vcards::FromValue(c));
        for (int s = 0; s < 2; ++s)
            for (const CardValue& c : p.hidden[static_cast<std::size_t>(s)])
                truth[static_cast<std::size_t>(s) + 1].Push(vcards::FromValue(c));
        ASSERT_TRUE(expert::AgreesWith(expert::ReadKnowledge(view), truth)) << p.name;

        for (std::uint64_t seed : {0u, 1u, 2u}) {
            expert::ExpertOptions options;
            options.seed = seed;
            const expert::CardDecision d = expert::DecideCard(view, options);
            ASSERT_EQ(d.choices.size(), 2u) << p.name;
            EXPECT_EQ(d.card, p.best) << p.name;
            const std::size_t other = d.choices[0] == p.best ? 1 : 0;
            // Certain: a whole trick more on every sampled deal.
            EXPECT_DOUBLE_EQ(d.evaluation.meanTricks[1 - other] - d.evaluation.meanTricks[other],
                             1.0)
                << p.name;
        }
    }
}

}  // namespace

namespace {

// The value of a round's outcome: exact in the last round, a lead measure before it.
TEST(ExpertRoundValue, LastRoundIsWinDrawOrLossAndEarlierRoundsFollowTheLead) {
    struct Case {
        expert::Seats totals;
        expert::Seats won;
        double value;
    };
    const expert::Seats targets{5, 3, 2};
    const std::vector<Case> last{
        {{20, 18, 19}, {3, 4, 3}, 1.0},  // 23 against 22 and 22
        {{20, 18, 20}, {3, 5, 2}, 0.5},  // 23, 23, 22: a share of the top
        {{20, 18, 22}, {3, 4, 3}, 0.0},  // 23 against 25
    };
    for (const Case& c : last)
        EXPECT_DOUBLE_EQ(expert::RoundValue({0, 6, targets, c.totals}, c.won), c.value);

    // Before the last round: a trick more is worth more, a trick to another seat less,
    // and the same lead is worth more with fewer rounds to go.
    const expert::RoundFacts third{0, 3, targets, {8, 8, 8}};
    const double base = expert::RoundValue(third, {4, 3, 3});
    EXPECT_GT(expert::RoundValue(third, {5, 3, 2}), base);
    EXPECT_LT(expert::RoundValue(third, {3, 4, 3}), base);
    const expert::RoundFacts fifth{0, 5, targets, {8, 8, 8}};
    EXPECT_GT(expert::RoundValue(fifth, {6, 2, 2}), expert::RoundValue(third, {6, 2, 2}));
    // Above target with a seat short of it, the seat takes a card in the next trade.
    const expert::RoundFacts onTarget{0, 3, {6, 2, 2}, {8, 8, 8}};
    EXPECT_GT(expert::RoundValue(third, {6, 2, 2}), expert::RoundValue(onTarget, {6, 2, 2}));
}

}  // namespace

namespace {

// --- Hint reasons and better choices ----------------------------------------------

TEST(ExpertAdvice, ReasonsForCardsInTheEndPositions) {
    struct Case {
        EndPosition position;
        CardValue card;
        expert::HintReason reason;
    };
    using R = expert::HintReason;
    const std::vector<Case> cases{
        {{"", {{H, 14}, {H, 9}}, {{H, 13}, {H, 12}}, {{{{S, 8}}, {{D, 8}}}}, {}},
         {H, 14},
         R::WinsTheTrick},
        {{"", {{H, 14}, {H, 9}}, {{H, 13}, {H, 12}}, {{{{S, 8}}, {{D, 8}}}}, {}},
         {H, 9},
         R::ThrowsYourWeakest},
        {{"", {{D, 12}, {D, 9}}, {{S, 14}, {D, 10}}, {{{{H, 8}}, {{C, 8}}}}, {}},
         {D, 12},
         R::TrumpsTheTrick},
        {{"", {{C, 14}, {H, 8}}, {{S, 14}, {S, 9}}, {{{{C, 9}}, {{C, 10}}}}, {}},
         {H, 8},
         R::ThrowsYourWeakest},
        {{"", {{C, 14}, {H, 8}}, {{S, 14}, {S, 9}}, {{{{C, 9}}, {{C, 10}}}}, {}},
         {C, 14},
         R::BestOnAverage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expert::CardReason(ViewOf(c.position), c.card), c.reason)
            << static_cast<int>(c.card.suit) << " " << c.card.value;

    // Leading (no trick yet), diamonds trump: the seven of hearts beats all; a side
    // king with a trump in hand keeps the trump.
    EndPosition lead{"",
                     {{H, 16}, {C, 13}, {D, 9}},
                     {},
                     {{{{H, 8}, {C, 14}, {S, 8}}, {{S, 9}, {C, 8}, {D, 14}}}},
                     {}};
    rules::SeatView view = ViewOf(lead);
    view.currentTrick.leader = 0;
    EXPECT_EQ(expert::CardReason(view, {H, 16}), R::CannotBeBeaten);
    EXPECT_EQ(expert::CardReason(view, {C, 13}), R::KeepsYourTrump);
}

TEST(ExpertAdvice, ReasonsForTrumpAndTrades) {
    rules::SeatView view;
    view.seat = 0;
    view.trump = CardType::None;
    view.hand = {{S, 14}, {S, 9}, {H, 13}, {C, 8}, {D, 12}};
    EXPECT_EQ(expert::TrumpReason(view, S), expert::HintReason::LongestSuit);
    EXPECT_EQ(expert::TrumpReason(view, H), expert::HintReason::StrongestSuit);

    view.trump = D;
    view.hand = {{S, 14}, {S, 9}, {H, 13}, {H, 10}, {C, 12}, {D, 8}, {D, 9}};
    EXPECT_EQ(expert::GiveReason(view, {C, 12}), expert::HintReason::EmptiesASuit);
    EXPECT_EQ(expert::GiveReason(view, {S, 9}), expert::HintReason::GivesYourWeakest);
    EXPECT_EQ(expert::GiveReason(view, {H, 13}), expert::HintReason::BestOnAverage);
}

TEST(ExpertAdvice, ABetterChoiceIsOneThatTookMoreTricks) {
    expert::Evaluation e;
    e.meanValue = {0.4, 0.7, 0.5};
    e.meanTricks = {2.0, 2.9, 3.1};
    e.best = 1;
    EXPECT_FALSE(expert::FindBetterChoice(e, 1).has_value());  // the expert's own choice
    EXPECT_FALSE(expert::FindBetterChoice(e, 2).has_value());  // took more tricks, not fewer
    const auto better = expert::FindBetterChoice(e, 0);
    ASSERT_TRUE(better.has_value());
    EXPECT_EQ(better->choice, 1);
    EXPECT_NEAR(better->moreTricks, 0.9, 1e-9);
    EXPECT_FALSE(expert::FindBetterChoice(e, 0, 1.0).has_value());  // within the margin
    EXPECT_FALSE(expert::FindBetterChoice({}, 0).has_value());
}

}  // namespace
