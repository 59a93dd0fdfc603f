// SPDX-License-Identifier: GPL-3.0-or-later
// The expert player: its knowledge and sampled deals agree with the truth over whole
// seeded games, its decisions never depend on cards its seat has not seen, and they
// are reproducible whatever the number of threads.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <sstream>

#include "gameplay/rules/expert_knowledge.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/game_simulator.h"

namespace {

using sim::SeatKind;

// Plays seeded games and checks the expert at the decisions they reach, through a probe that
// receives both the deciding seat's view and the true table. From the view come the knowledge, the
// sampled deals and the decision, while the truth serves to check them or to build a second table
// with other hidden cards. Describe turns a view into text, so that two views can be compared
// whole and a failure can print the position. The last two tests repeat decisions and whole games
// and demand identical results.
std::string Describe(const rules::SeatView& v) {
    std::ostringstream o;
    auto cards = [&](const std::vector<rules::CardValue>& list) {
        for (const rules::CardValue& c : list)
            o << static_cast<int>(c.suit) << ':' << c.value << ' ';
        // The bar closes even an empty list, so a card in one list cannot read like the same card
        // in the next: "0:9 ||" differs from "|0:9 |".
        o << '|';
    };
    o << v.seat << ' ' << v.round << ' ' << v.dealer << ' ' << v.dealNumber << ' '
      << static_cast<int>(v.trump) << ' ' << v.trumpSetter << '|';
    for (int s = 0; s < 3; ++s)
        o << v.targets[s] << v.tricksWon[s] << v.handSizes[s] << v.totals[s]
          << v.previousTricksWon[s] << v.previousTargets[s] << ' ';
    cards(v.hand);
    for (const rules::TrickView& t : v.tricks) {
        o << t.leader << t.winner;
        for (const rules::PlayedCard& p : t.cards)
            o << p.seat << static_cast<int>(p.card.suit) << p.card.value;
        o << ';';
    }
    o << v.currentTrick.leader;
    for (const rules::PlayedCard& p : v.currentTrick.cards)
        o << p.seat << static_cast<int>(p.card.suit) << p.card.value;
    for (const rules::TradeView& t : v.trades) {
        o << t.takingSeat << t.givingSeat << t.cardCount;
        cards(t.taken);
        cards(t.given);
    }
    for (int s = 0; s < 3; ++s) {
        for (int suit = 0; suit < 4; ++suit) o << v.voids[s][suit];
        cards(v.knownHeld[s]);
    }
    return o.str();
}

// The one number is both the deal number and the seed of the cards, so the same arguments set up
// the same game. The sample count applies to every kind of expert decision; the tests keep it
// small because whole games are played just to reach positions.
sim::GameRecord PlaySeeded(std::uint64_t deal, std::array<SeatKind, 3> seats, int samples,
                           sim::DecisionProbe probe) {
    sim::GameSetup setup;
    setup.seats = seats;
    setup.dealNumber = deal;
    setup.expert.samples = samples;
    setup.expert.tradeAndTrumpSamples = samples;
    setup.probe = std::move(probe);
    sim::SeededDeals deals(deal);
    return sim::PlayGame(setup, deals);
}

constexpr std::array<SeatKind, 3> kAllExperts{SeatKind::Expert, SeatKind::Expert, SeatKind::Expert};

TEST(ExpertKnowledge, TheTruthAndEverySampledDealAgreeWithTheKnowledge) {
    int decisions = 0;
    int voidsSeen = 0;
    int knownSeen = 0;
    for (std::uint64_t deal = 1; deal <= 6; ++deal) {
        PlaySeeded(deal, kAllExperts, 4,
                   [&](const rules::SeatView& view, const sim::TableState& truth,
                       const sim::DecisionPoint&) {
                       ++decisions;
                       const expert::Knowledge k = expert::ReadKnowledge(view);
                       // Checking the real hands catches knowledge that claims too much, such as a
                       // void the seat does not have. An assert in this lambda ends only the
                       // current probe call; the game plays on.
                       ASSERT_TRUE(expert::AgreesWith(k, truth.hands)) << Describe(view);
                       for (unsigned v : k.voidSuits) voidsSeen += v != 0;
                       for (vcards::Mask m : k.known) knownSeen += m != 0;
                       // The decision count runs on across the games, so successive decisions draw
                       // from different seeds: decision 300, met in deal 2, uses 2300.
                       expert::Stream rng(deal * 1000 + static_cast<std::uint64_t>(decisions));
                       for (int n = 0; n < 8; ++n) {
                           const auto hands = expert::SampleHands(k, rng, true);
                           ASSERT_TRUE(expert::AgreesWith(k, hands)) << Describe(view);
                       }
                   });
    }
    // These floors keep the test from passing on nothing, as it would if the probe were hardly
    // called or no seat ever showed a void.
    EXPECT_GT(decisions, 500);
    // The games reached the knowledge that makes sampling hard: voids and traded cards.
    EXPECT_GT(voidsSeen, 50);
    EXPECT_GT(knownSeen, 5);
}

TEST(ExpertKnowledge, CardsOnlyOneSeatMayHoldGoToThatSeat) {
    // Seat 0 holds the spades 15, A, K; every club and diamond is down, and seat 1 has
    // shown it holds no hearts: the eight hearts still out are all seat 2's, and the
    // five spades left go to seat 1.
    rules::SeatView v;
    v.seat = 0;
    v.round = 1;
    v.trump = CardType::Club;
    v.hand = {{CardType::Spade, 15}, {CardType::Spade, 14}, {CardType::Spade, 13}};
    // The hands hold 3 + 5 + 8 = 16 cards, so 14 of the 30 must be down: the seven two-card tricks
    // built below.
    v.handSizes = {3, 5, 8};
    v.voids[1][static_cast<int>(CardType::Heart)] = true;
    auto pair = [&](rules::CardValue a, rules::CardValue b) {
        rules::TrickView trick;
        trick.leader = 0;
        trick.winner = 0;
        trick.cards = {{0, a}, {1, b}};
        v.tricks.push_back(trick);
    };
    // Pairs 8 with 9, 10 with 11 and 12 with 13 in each suit. Seat 1 follows suit every time, so
    // these six tricks show no void.
    for (CardType suit : {CardType::Club, CardType::Diamond})
        for (int value = 8; value <= 12; value += 2) pair({suit, value}, {suit, value + 1});
    // Seat 1 answers the club ace with a diamond, which proves it has no clubs; this is the second
    // bit expected in its void mask.
    pair({CardType::Club, 14}, {CardType::Diamond, 14});

    const expert::Knowledge k = expert::ReadKnowledge(v);
    EXPECT_EQ(k.voidSuits[1], (1u << 1) | (1u << 2));  // hearts as given, clubs shown
    expert::Stream rng(3);
    // Only one deal fits the knowledge, so every draw must return it. Seat 2 has room for exactly
    // the eight hearts, and seat 1 for the five spades that seat 0 lacks.
    for (int n = 0; n < 50; ++n) {
        const auto hands = expert::SampleHands(k, rng, true);
        ASSERT_TRUE(expert::AgreesWith(k, hands));
        EXPECT_EQ(hands[2].ToMask(), vcards::SuitMask(1));
        EXPECT_EQ(hands[1].ToMask(), vcards::SuitMask(0) & ~k.own.ToMask());
    }
}

// The decision a point of the game asks for, as the mean values of its choices.
std::vector<double> Decide(const rules::SeatView& view, const sim::DecisionPoint& point,
                           const expert::ExpertOptions& options) {
    using Kind = sim::DecisionPoint::Kind;
    // The giving seat and the exchanges left are handed over from the point beside the view. A
    // card decision leaves the switch and is answered by the final return.
    switch (point.kind) {
        case Kind::Trump:
            return expert::DecideTrump(view, options).evaluation.meanValue;
        case Kind::Take:
            return expert::DecideTake(view, point.givingSeat, point.exchangesLeft, options)
                .evaluation.meanValue;
        case Kind::Give:
            return expert::DecideGive(view, point.givingSeat, point.exchangesLeft, options)
                .evaluation.meanValue;
        case Kind::Card:
            break;
    }
    return expert::DecideCard(view, options).evaluation.meanValue;
}

TEST(ExpertPlayer, DecisionsNeverDependOnHiddenCards) {
    std::map<sim::DecisionPoint::Kind, int> compared;
    int differentTruths = 0;
    for (std::uint64_t deal : {7u, 8u, 9u}) {
        PlaySeeded(
            deal, kAllExperts, 4,
            [&](const rules::SeatView& view, const sim::TableState& truth,
                const sim::DecisionPoint& point) {
                // A kind not met before starts at zero in the map. The cap stops the many card
                // decisions from dominating the run time, and it is why their count is exactly 25
                // at the end.
                if (compared[point.kind] >= 25) return;
                // Another deal of the hidden cards that the seat could not tell from this one.
                const expert::Knowledge k = expert::ReadKnowledge(view);
                expert::Stream rng(deal * 100 + static_cast<std::uint64_t>(compared[point.kind]));
                sim::TableState other = truth;
                other.hands = expert::SampleHands(k, rng, true);
                // A sample may happen to equal the true deal, and comparing that would prove
                // nothing, so the real differences are counted and a minimum is required below.
                differentTruths += other.hands != truth.hands;
                const rules::SeatView otherView = sim::SeatViewOf(other, view.seat);
                // Only the hands were replaced, so the seat must see exactly the same. If its view
                // differed, comparing the decisions would be meaningless.
                ASSERT_EQ(Describe(view), Describe(otherView));
                expert::ExpertOptions options;
                options.samples = 16;
                options.tradeAndTrumpSamples = 16;
                const std::vector<double> a = Decide(view, point, options);
                // A card decision with one legal card samples nothing.
                if (point.kind != sim::DecisionPoint::Kind::Card) {
                    EXPECT_FALSE(a.empty());
                }
                // The means are compared exactly, not within a tolerance: equal views must lead to
                // the same samples and the same arithmetic.
                EXPECT_EQ(a, Decide(otherView, point, options));
                ++compared[point.kind];
            });
    }
    EXPECT_EQ(compared[sim::DecisionPoint::Kind::Card], 25);
    EXPECT_GT(compared[sim::DecisionPoint::Kind::Trump], 3);
    EXPECT_GT(compared[sim::DecisionPoint::Kind::Take], 3);
    EXPECT_GT(compared[sim::DecisionPoint::Kind::Give], 3);
    EXPECT_GT(differentTruths, 25);
}

TEST(ExpertPlayer, TheSameViewGivesTheSameDecisionOnAnyNumberOfThreads) {
    std::vector<rules::SeatView> views;
    PlaySeeded(11, kAllExperts, 4,
               [&](const rules::SeatView& view, const sim::TableState&, const sim::DecisionPoint&) {
                   // Keeps copies of the first eight views with trump chosen and at least four
                   // cards in hand, since the views are used after the game has ended.
                   if (view.trump != CardType::None && view.hand.size() > 3 && views.size() < 8)
                       views.push_back(view);
               });
    ASSERT_EQ(views.size(), 8u);
    for (const rules::SeatView& view : views) {
        expert::ExpertOptions one;
        one.samples = 32;
        one.threads = 1;
        const expert::CardDecision base = expert::DecideCard(view, one);
        // 32 samples cannot be shared equally among 3 threads, so uneven shares are covered too.
        for (int threads : {2, 3, 8}) {
            expert::ExpertOptions many = one;
            many.threads = threads;
            const expert::CardDecision d = expert::DecideCard(view, many);
            EXPECT_EQ(d.card, base.card);
            // Floating-point sums depend on the order of adding, so exact equality also fails if
            // results are combined in whatever order the threads finish.
            EXPECT_EQ(d.evaluation.meanValue, base.evaluation.meanValue);
            EXPECT_EQ(d.evaluation.meanTricks, base.evaluation.meanTricks);
        }
        // Asking once more after the threaded runs shows that no earlier call influences a later
        // one.
        EXPECT_EQ(expert::DecideCard(view, one).evaluation.meanValue, base.evaluation.meanValue);
    }
}

TEST(GameSimulator, SeededGamesRepeatAndTheExpertIsDeterministic) {
    const sim::GameRecord a =
        PlaySeeded(21, {SeatKind::Expert, SeatKind::Normal, SeatKind::Normal}, 8, {});
    const sim::GameRecord b =
        PlaySeeded(21, {SeatKind::Expert, SeatKind::Normal, SeatKind::Normal}, 8, {});
    EXPECT_EQ(a.totals, b.totals);
    ASSERT_EQ(a.rounds.size(), 6u);
    for (std::size_t r = 0; r < a.rounds.size(); ++r) {
        // Thirty cards among three seats make ten tricks a round, and each trick has one winner,
        // so the seats' tricks must add up to ten.
        ASSERT_EQ(a.rounds[r].tricks.size(), 10u);
        int won = 0;
        for (int s = 0; s < 3; ++s) won += a.rounds[r].won[s];
        EXPECT_EQ(won, 10);
        for (std::size_t t = 0; t < 10; ++t)
            EXPECT_EQ(a.rounds[r].tricks[t].cards, b.rounds[r].tricks[t].cards);
    }
}

}  // namespace
