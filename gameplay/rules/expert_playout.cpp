// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/expert_playout.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace expert {

using vcards::Bit;
using vcards::Card;
using vcards::CardList;
using vcards::Mask;
using vcards::SuitOf;
using vcards::ValueOf;

void ApplyPlay(RoundState& s, int handIndex) {
    const int seat = s.ToPlay();
    vcards::CardList& hand = s.hands[static_cast<std::size_t>(seat)];
    // Copied out before the removal, which shifts the cards behind it.
    const Card c = hand[handIndex];
    hand.RemoveAt(handIndex);
    s.trick.Push(c);
    s.played |= Bit(c);
    if (s.trick.size < rules::kSeatCount) return;
    // The winner is found as a place in the trick and turned into a seat by counting from the
    // leader: leader 2 and place 2 give seat (2 + 2) % 3 = 1.
    const int winner = (s.leader + vcards::TrickWinner(s.trick, s.trump)) % rules::kSeatCount;
    ++s.won[static_cast<std::size_t>(winner)];
    s.leader = winner;
    s.trick = {};
}

namespace {

// The bands lie 100 apart while card values stay far below that, so they cannot overlap: the
// lowest trump still outranks the best card of the led suit, say 201 or more against 114.
constexpr int kSevenRank = 300;
constexpr int kTrumpRank = 200;
constexpr int kLedRank = 100;
constexpr Mask kSevens = Bit(vcards::MakeCard(0, 15)) | Bit(vcards::MakeCard(1, 16));

}  // namespace

// How strongly a card stands in a trick led in `led`: the higher rank wins.
int Rank(Card c, int led, int trump) {
    const int v = ValueOf(c);
    // Tested before the suits, so a seven keeps its top band whatever is led or trump. Between the
    // two sevens, the value decides.
    if (v > 14) return kSevenRank + v;
    if (SuitOf(c) == trump) return kTrumpRank + v;
    if (SuitOf(c) == led) return kLedRank + v;
    // A card that is neither seven, trump nor of the led suit cannot win, whatever its value.
    return 0;
}

int Cost(Card c, int trump) {
    // The 20 exceeds the highest card value, 16, so any trump costs more than any card of another
    // suit: a side 14 costs 14, a trump 5 costs 25.
    return ValueOf(c) + (SuitOf(c) == trump ? 20 : 0);
}

bool NothingOutsideBeats(Card c, int led, int trump, Mask outside) {
    const int r = Rank(c, led, trump);
    // An outside seven is a threat in every suit, so while one is out no ordinary card passes this
    // test.
    Mask threats = outside & (kSevens | vcards::SuitMask(led));
    // Outside trumps are weighed just when c is itself a trump or a seven. For a side card they
    // are left out, so a true result there still allows for a ruff.
    if (SuitOf(c) == trump || ValueOf(c) > 14) threats |= outside & vcards::SuitMask(trump);
    for (Mask m = threats; m; m &= m - 1)
        if (Rank(static_cast<Card>(std::countr_zero(m)), led, trump) > r) return false;
    return true;
}

namespace {

int Cheapest(const CardList& hand, const vcards::Indexes& among, int trump, bool onlyNonTrump) {
    int best = -1;
    for (int k = 0; k < among.size; ++k) {
        const int i = among[k];
        if (onlyNonTrump && SuitOf(hand[i]) == trump) continue;
        // The result is a position in the hand, not in `among`, and the first of equal costs is
        // kept. It is -1 when the filter leaves nothing.
        if (best == -1 || Cost(hand[i], trump) < Cost(hand[best], trump)) best = i;
    }
    return best;
}

int Lead(const CardList& hand, const vcards::Indexes& legal, int trump, Mask outside) {
    // Draw the outside trumps with a trump nothing beats.
    if (trump >= 0 && (outside & vcards::SuitMask(trump))) {
        for (int k = 0; k < legal.size; ++k) {
            const Card c = hand[legal[k]];
            if (SuitOf(c) == trump && NothingOutsideBeats(c, trump, trump, outside))
                return legal[k];
        }
    }
    // Then a side card that heads what is left of its suit.
    for (int k = 0; k < legal.size; ++k) {
        const Card c = hand[legal[k]];
        // Sevens are held back here, so a lead from this step does not spend one.
        if (SuitOf(c) != trump && ValueOf(c) <= 14 &&
            NothingOutsideBeats(c, SuitOf(c), trump, outside))
            return legal[k];
    }
    // The second search covers a hand with nothing but trumps, where the first returns -1.
    const int low = Cheapest(hand, legal, trump, true);
    return low != -1 ? low : Cheapest(hand, legal, trump, false);
}

}  // namespace

int FastPlay(const CardList& hand, const vcards::TrickCards& trick, int trump, Mask played) {
    const vcards::Indexes legal = vcards::LegalPlays(hand, trick, trump);
    if (legal.size <= 1) return legal.size == 1 ? legal.front() : -1;
    // The cards on the table count as played, because ApplyPlay marks them at once; they are
    // judged through tableRank instead.
    const Mask outside = vcards::kFullDeck & ~played & ~hand.ToMask();
    if (trick.size == 0) return Lead(hand, legal, trump, outside);

    const int led = SuitOf(trick[0]);
    int tableRank = -1;
    for (int k = 0; k < trick.size; ++k)
        tableRank = std::max(tableRank, Rank(trick[k], led, trump));
    const bool last = trick.size == rules::kSeatCount - 1;
    vcards::Indexes winners;
    for (int k = 0; k < legal.size; ++k) {
        const Card c = hand[legal[k]];
        if (Rank(c, led, trump) <= tableRank) continue;
        // The last seat need only beat the table. Earlier seats also need a card that nothing
        // outside beats: on a led 10, a 12 ranks 112 and wins for the last seat, but with the 13
        // of that suit outside it is no sure winner.
        if (last || NothingOutsideBeats(c, led, trump, outside)) winners.Push(legal[k]);
    }
    if (winners.size > 0) return Cheapest(hand, winners, trump, false);
    return Cheapest(hand, legal, trump, false);
}

// Returns a hand position, the first one on equal cost, or -1 when each card has already moved in
// this trade.
int FastGive(const CardList& hand, int trump, Mask touched) {
    int best = -1;
    for (int i = 0; i < hand.size; ++i) {
        if (touched & Bit(hand[i])) continue;
        if (best == -1 || Cost(hand[i], trump) < Cost(hand[best], trump)) best = i;
    }
    return best;
}

int NthUntouched(const CardList& list, int n, Mask touched) {
    for (int i = 0; i < list.size; ++i) {
        if (touched & Bit(list[i])) continue;
        // n counts down over the open cards alone: with the first card touched, n = 1 returns
        // position 2.
        if (n-- == 0) return i;
    }
    return -1;
}

void PlayOut(RoundState& s, int fastSeat) {
    while (!s.Over()) {
        const int seat = s.ToPlay();
        const CardList& hand = s.hands[static_cast<std::size_t>(seat)];
        if (hand.size == 0) return;  // hands of unequal size: nothing sensible to play
        // The two rules differ in what they see: FastPlay gets the cards already down, BotPlay
        // just its hand, the trick and trump.
        const int index = seat == fastSeat ? FastPlay(hand, s.trick, s.trump, s.played)
                                           : vcards::BotPlay(hand, s.trick, s.trump);
        ApplyPlay(s, index);
    }
}

void MoveTaken(RoundState& s, int taker, int giver, int giverIndex) {
    CardList& from = s.hands[static_cast<std::size_t>(giver)];
    CardList& to = s.hands[static_cast<std::size_t>(taker)];
    to.Push(from[giverIndex]);
    from.RemoveAt(giverIndex);
    // Sorting can shift every position in the taker's hand, so the card to give back must be
    // looked up after this call, not before.
    to.Sort();
}

void MoveGiven(RoundState& s, int taker, int giver, int takerIndex, bool appended) {
    CardList& from = s.hands[static_cast<std::size_t>(taker)];
    CardList& to = s.hands[static_cast<std::size_t>(giver)];
    to.Push(from[takerIndex]);
    from.RemoveAt(takerIndex);
    if (!appended) to.Sort();
}

void BotTrade(RoundState& s, int taker, int giver, int count, Stream& rng) {
    CardList& a = s.hands[static_cast<std::size_t>(taker)];
    CardList& b = s.hands[static_cast<std::size_t>(giver)];
    // One position is used in both hands, so draws are limited to the length of the shorter one.
    const int pool = std::min(a.size, b.size);
    const int n = std::clamp(count, 0, pool);
    // Distinct positions, each drawn uniformly from what is left of the pool.
    std::array<int, vcards::kHandSize + 2> positions{};
    for (int i = 0; i < pool; ++i) positions[static_cast<std::size_t>(i)] = i;
    for (int k = 0; k < n; ++k) {
        // A partial shuffle: the first k places are settled and the next is drawn from the rest.
        // With a pool of ten the first draw covers 0 to 9, the second 1 to 9, so no position comes
        // twice.
        const int r = k + rng.Below(pool - k);
        std::swap(positions[static_cast<std::size_t>(k)], positions[static_cast<std::size_t>(r)]);
    }
    // Both sets are collected before either hand changes, so a card just received cannot be sent
    // back in the same trade.
    Mask fromGiver = 0;
    Mask fromTaker = 0;
    for (int k = 0; k < n; ++k) {
        fromGiver |= Bit(b[positions[static_cast<std::size_t>(k)]]);
        fromTaker |= Bit(a[positions[static_cast<std::size_t>(k)]]);
    }
    a = CardList::FromMask((a.ToMask() & ~fromTaker) | fromGiver);
    b = CardList::FromMask((b.ToMask() & ~fromGiver) | fromTaker);
}

void FastTrade(RoundState& s, int taker, int giver, int exchanges, bool appended, Mask& touched) {
    for (int k = 0; k < exchanges; ++k) {
        const int take = NthUntouched(s.hands[static_cast<std::size_t>(giver)], 0, touched);
        if (take == -1) return;
        touched |= Bit(s.hands[static_cast<std::size_t>(giver)][take]);
        MoveTaken(s, taker, giver, take);
        const int give = FastGive(s.hands[static_cast<std::size_t>(taker)], s.trump, touched);
        // A hand with no open card ends the trade early, after the take has already been made.
        if (give == -1) return;
        touched |= Bit(s.hands[static_cast<std::size_t>(taker)][give]);
        MoveGiven(s, taker, giver, give, appended);
    }
}

TradeSchedule ScheduleTrades(const Seats& won, const Seats& targets) {
    TradeSchedule out;
    for (int a = 0; a < rules::kSeatCount; ++a) {
        if (won[static_cast<std::size_t>(a)] <= targets[static_cast<std::size_t>(a)]) continue;
        for (int g = 0; g < rules::kSeatCount; ++g) {
            const int short_ =
                targets[static_cast<std::size_t>(g)] - won[static_cast<std::size_t>(g)];
            // The count is the giver's shortfall. Tricks 6, 2, 2 against targets 4, 3, 3 give two
            // steps: seat 0 takes one card from seat 1, then one from seat 2. Three seats never
            // form more than two such pairs, so the array is large enough.
            if (short_ <= 0 || out.size == static_cast<int>(out.steps.size())) continue;
            out.steps[static_cast<std::size_t>(out.size++)] = {a, g, short_};
        }
    }
    return out;
}

void RunTrades(RoundState& s, const TradeSchedule& schedule, int from, int fastSeat, bool appended,
               Stream& rng) {
    for (int k = std::max(from, 0); k < schedule.size; ++k) {
        const TradeStep& t = schedule.steps[static_cast<std::size_t>(k)];
        // Starts empty for each trade, so a card that moved in one may move again in the next.
        Mask touched = 0;
        if (t.taker == fastSeat)
            FastTrade(s, t.taker, t.giver, t.count, appended, touched);
        else
            BotTrade(s, t.taker, t.giver, t.count, rng);
    }
}

double RoundValue(const RoundFacts& facts, const Seats& won) {
    const auto me = static_cast<std::size_t>(facts.seat);
    int mine = facts.totals[me] + won[me];
    int best = -1;
    for (std::size_t s = 0; s < won.size(); ++s)
        if (s != me) best = std::max(best, facts.totals[s] + won[s]);
    const int roundsLeft = kLastRound - facts.round;
    // Nothing follows the last round, so the result is exact and needs no estimate.
    if (roundsLeft <= 0) return mine > best ? 1.0 : mine == best ? 0.5 : 0.0;

    // The next trades: a seat above target takes cards it chooses, a seat short of it
    // gives cards drawn at random.
    const TradeSchedule next = ScheduleTrades(won, facts.targets);
    // An estimate in tricks: each card to be taken adds 0.8 and each card to be given costs 0.15,
    // on top of the lead in points.
    double trade = 0;
    for (int k = 0; k < next.size; ++k) {
        const TradeStep& t = next.steps[static_cast<std::size_t>(k)];
        if (t.taker == facts.seat) trade += 0.8 * t.count;
        if (t.giver == facts.seat) trade -= 0.15 * t.count;
    }
    const double lead = mine - best + trade;
    // A logistic curve that flattens as more rounds remain: a lead of 3 is worth about 0.73 with
    // one round left and 0.62 with four. A lead of 0 gives 0.5.
    return 1.0 / (1.0 + std::exp(-lead / (3.0 * std::sqrt(static_cast<double>(roundsLeft)))));
}

}  // namespace expert
