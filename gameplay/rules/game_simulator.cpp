// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/game_simulator.h"

#include <algorithm>
#include <functional>

#include "gameplay/rules/expert_playout.h"
#include "gameplay/rules/round_rotation.h"
#include "gameplay/rules/trading_rules.h"

namespace sim {

using vcards::Card;
using vcards::CardList;

// Plays a complete game from a source of chance and records it round by round. PlayGame runs a
// Game, whose PlayRound deals, lets a seat choose trump, runs the scheduled trades and plays the
// tricks, keeping the live hands in state_ and the history in round_. An expert seat decides from
// a SeatView that SeatViewOf cuts out of the full table, while a computer seat works from its own
// hand and drawn positions. SeededDeals is a repeatable source of chance: the same number gives
// the same games only if its calls come in the same order.
SeededDeals::SeededDeals(std::uint64_t dealNumber)
    : deck_(vcards::BuildDeckOrder()),
      shuffle_(static_cast<std::uint32_t>(expert::MixSeed(dealNumber, 1))),
      trades_(static_cast<std::uint32_t>(expert::MixSeed(dealNumber, 2))) {}

// The round index is ignored. Each call shuffles the order the previous call left behind, so a
// repeatable game must ask for its rounds once each and in sequence.
std::array<Card, vcards::kDeckSize> SeededDeals::RoundDeck(int) {
    // The card list's shuffle: each position swapped with a uniform one at or before it.
    for (std::size_t i = 0; i < deck_.size(); ++i) {
        std::uniform_int_distribution<std::size_t> draw(0, i);
        std::swap(deck_[draw(shuffle_)], deck_[i]);
    }
    return deck_;
}

// Drawing from trades_ and not shuffle_ means that more or fewer trades leave the decks of later
// rounds unchanged.
std::vector<int> SeededDeals::TradePositions(int count, int pool) {
    return rules::DrawTradePositions(count, trades_, pool).drawn;
}

// An equal total is enough to fail, so with 24, 24, 12 neither seat 0 nor seat 1 is a sole winner.
// The seat must be a valid index.
bool GameRecord::SoleWinner(int seat) const {
    const auto me = static_cast<std::size_t>(seat);
    for (std::size_t s = 0; s < totals.size(); ++s)
        if (s != me && totals[s] >= totals[me]) return false;
    return true;
}

namespace {

int GameWinner(const Seats& totals) {
    int winner = 0;
    // The strict comparison keeps the lower seat on equal totals, so 12, 24, 24 settles on seat 1.
    for (int s = 1; s < rules::kSeatCount; ++s)
        if (totals[static_cast<std::size_t>(s)] > totals[static_cast<std::size_t>(winner)])
            winner = s;
    const int top = totals[static_cast<std::size_t>(winner)];
    const auto tops = std::count(totals.begin(), totals.end(), top);
    return tops > 1 && totals[0] == top ? -1 : winner;
}

std::vector<rules::CardValue> Values(const CardList& list) {
    std::vector<rules::CardValue> out;
    for (int i = 0; i < list.size; ++i) out.push_back(vcards::ToValue(list[i]));
    return out;
}

std::vector<rules::CardValue> Values(const std::vector<Card>& cards) {
    std::vector<rules::CardValue> out;
    for (Card c : cards) out.push_back(vcards::ToValue(c));
    return out;
}

class Game {
  public:
    Game(const GameSetup& setup, DealSource& deals) : setup_(setup), deals_(deals) {}

    GameRecord Play() {
        Seats prevWon{};
        Seats prevTargets{};
        for (int r = 0; r < rules::kMaxRoundCount; ++r) {
            PlayRound(r, prevWon, prevTargets);
            // This reference points into the rounds vector, so it must not be kept past the next
            // PlayRound, which appends to that vector.
            const RoundRecord& done = record_.rounds.back();
            prevWon = done.won;
            prevTargets = done.targets;
            // Totals grow only after a round is finished, so the views made during a round show
            // the totals of the rounds before it.
            for (std::size_t s = 0; s < totals_.size(); ++s) totals_[s] += done.won[s];
        }
        record_.totals = totals_;
        record_.winner = GameWinner(totals_);
        return record_;
    }

  private:
    bool IsExpert(int seat) const {
        return setup_.seats[static_cast<std::size_t>(seat)] == SeatKind::Expert;
    }
    CardList& Hand(int seat) { return state_.hands[static_cast<std::size_t>(seat)]; }

    void PlayRound(int r, const Seats& prevWon, const Seats& prevTargets) {
        const rules::RoundRoles roles = rules::GetRoundRoles(r);
        round_ = RoundRecord{};
        round_.dealer = roles.dealer;
        round_.trumpSetter = roles.trumpSetter;
        for (std::size_t s = 0; s < round_.targets.size(); ++s)
            round_.targets[s] = roles.targets[s];
        // These three are set before the trump choice because View reads them for an expert trump
        // setter.
        prevWon_ = prevWon;
        prevTargets_ = prevTargets;
        roundIndex_ = r;
        state_ = expert::RoundState{};

        // The first five cards to the trump setter, who chooses; then the rest in seat order.
        const auto deck = deals_.RoundDeck(r);
        std::size_t next = 0;
        for (int k = 0; k < rules::kTrumpSetterFirstDeal; ++k)
            Hand(roles.trumpSetter).Push(deck[next++]);
        Hand(roles.trumpSetter).Sort();
        // The choice is made before the other hands are dealt and before the setter's own hand is
        // filled, so it rests on the first cards alone.
        state_.trump = ChooseTrump(roles.trumpSetter);
        round_.trump = state_.trump;
        // Each hand is filled up to kHandSize instead of getting a fixed number of cards, so the
        // trump setter receives only what it still lacks.
        for (int s = 0; s < rules::kSeatCount; ++s) {
            while (Hand(s).size < vcards::kHandSize) Hand(s).Push(deck[next++]);
            Hand(s).Sort();
        }
        round_.dealt = state_.hands;

        const expert::TradeSchedule schedule = expert::ScheduleTrades(prevWon, prevTargets);
        // Each trade is finished before the next begins, so a later step works on the hands the
        // earlier ones left.
        for (int k = 0; k < schedule.size; ++k) Trade(schedule.steps[static_cast<std::size_t>(k)]);
        round_.played = state_.hands;

        state_.leader = roles.trumpSetter;
        while (!state_.Over()) {
            const int seat = state_.ToPlay();
            // A seat without cards has no index to choose, so the round stops here even if Over()
            // does not yet hold.
            if (Hand(seat).size == 0) break;
            const int leader = state_.leader;
            // ApplyPlay changes the trick and can change the leader, so both are copied first. The
            // old size is the card's slot in the record: 0 opens a new trick and 2 completes it.
            const vcards::TrickCards before = state_.trick;
            const int index = ChooseCard(seat);
            // The card is read before ApplyPlay, since the index refers to the hand as it was
            // before the play.
            const Card card = Hand(seat)[index];
            expert::ApplyPlay(state_, index);
            if (before.size == 0) round_.tricks.push_back({leader, {}, -1});
            TrickRecord& t = round_.tricks.back();
            t.cards[static_cast<std::size_t>(before.size)] = card;
            // Once the last card is down, the new leader is the seat that won the trick. Until
            // then winner stays -1, which is how SeatViewOf recognises the trick still in play.
            if (before.size == rules::kSeatCount - 1) t.winner = state_.leader;
        }
        round_.won = state_.won;
        record_.rounds.push_back(round_);
    }

    int ChooseTrump(int seat) {
        if (!IsExpert(seat)) return vcards::BotTrump(Hand(seat));
        return static_cast<int>(
            expert::DecideTrump(View(seat, {DecisionPoint::Kind::Trump}), setup_.expert).suit);
    }

    int ChooseCard(int seat) {
        if (!IsExpert(seat)) return vcards::BotPlay(Hand(seat), state_.trick, state_.trump);
        const rules::CardValue card =
            expert::ChooseCard(View(seat, {DecisionPoint::Kind::Card}), setup_.expert);
        // The expert names a card, while ApplyPlay wants a hand index, so the card is looked up in
        // the live hand.
        return Hand(seat).IndexOf(vcards::FromValue(card));
    }

    void Trade(const expert::TradeStep& step) {
        round_.trades.push_back({step.taker, step.giver, {}, {}});
        // The record is added before any card moves and filled as the trade goes on, so an
        // expert's view shows the exchanges made so far. The reference stays valid because nothing
        // else is added to trades meanwhile.
        TradeRecord& t = round_.trades.back();
        if (IsExpert(step.taker)) {
            // Take, give, take, give: the giver's list keeps the given cards at its end.
            const bool appended = setup_.expert.givenCardsAppended;
            // One pass is a full exchange. For a count of 2 the expert is asked to take and give
            // with left at 2, then to take and give with left at 1.
            for (int left = step.count; left > 0 && Hand(step.giver).size > 0; --left) {
                // Cards that already changed hands in this trade are marked, so a card just given
                // cannot be taken straight back.
                vcards::Mask touched = 0;
                for (Card c : t.taken) touched |= vcards::Bit(c);
                for (Card c : t.given) touched |= vcards::Bit(c);
                const int n =
                    setup_.blindTakes
                        ? BlindTake(step.giver, touched)
                        : expert::DecideTake(
                              View(step.taker, {DecisionPoint::Kind::Take, step.giver, left}),
                              step.giver, left, setup_.expert)
                              .position;
                // n is a place among the untouched cards, not a hand index. If the card at index 0
                // is touched, place 0 means index 1.
                const int p = expert::NthUntouched(Hand(step.giver), n, touched);
                // No untouched card is left to take, so the trade ends with the exchanges already
                // recorded.
                if (p < 0) break;
                t.taken.push_back(Hand(step.giver)[p]);
                // The taken card joins the taker's hand before the give is decided, so that
                // decision sees the enlarged hand.
                expert::MoveTaken(state_, step.taker, step.giver, p);
                const rules::CardValue give =
                    expert::DecideGive(
                        View(step.taker, {DecisionPoint::Kind::Give, step.giver, left}), step.giver,
                        left, setup_.expert)
                        .card;
                t.given.push_back(vcards::FromValue(give));
                // The index is looked up only now because the take has changed the taker's hand.
                expert::MoveGiven(state_, step.taker, step.giver,
                                  Hand(step.taker).IndexOf(vcards::FromValue(give)), appended);
            }
            return;
        }
        // The computer seat: random positions, the same position in both hands; both
        // hands are sorted again as the cards arrive.
        CardList& mine = Hand(step.taker);
        CardList& theirs = Hand(step.giver);
        // One position is used in both hands, so the shorter hand sets the limit.
        const int pool = std::min(mine.size, theirs.size);
        const std::vector<int> drawn = deals_.TradePositions(step.count, pool);
        vcards::Mask takenMask = 0;
        vcards::Mask givenMask = 0;
        // The cards are only noted here. Moving them inside the loop would shift the lists and
        // make the remaining positions point at other cards.
        for (int p : drawn) {
            t.taken.push_back(theirs[p]);
            t.given.push_back(mine[p]);
            takenMask |= vcards::Bit(theirs[p]);
            givenMask |= vcards::Bit(mine[p]);
        }
        // Each hand loses what it hands over and gains what it receives. Both lines use the masks
        // gathered above, so changing the first hand does not disturb the second.
        mine = CardList::FromMask((mine.ToMask() & ~givenMask) | takenMask);
        theirs = CardList::FromMask((theirs.ToMask() & ~takenMask) | givenMask);
    }

    // A face-down card picked without looking: all slots look alike.
    int BlindTake(int giver, vcards::Mask touched) {
        int open = 0;
        const CardList& theirs = Hand(giver);
        for (int i = 0; i < theirs.size; ++i) open += (touched & vcards::Bit(theirs[i])) ? 0 : 1;
        // The draw uses the same source as the computer seats' trades. With no open card the 0 is
        // only a placeholder, and the caller's lookup finds nothing to take.
        return open > 0 ? deals_.TradePositions(1, open).front() : 0;
    }

    // The seat's view, shown to the probe first.
    rules::SeatView View(int seat, const DecisionPoint& point) const {
        TableState table;
        table.roundIndex = roundIndex_;
        table.dealNumber = setup_.dealNumber;
        table.totals = totals_;
        table.previousWon = prevWon_;
        table.previousTargets = prevTargets_;
        // This points at the running record and is not a copy. A probe that wants to keep the
        // table after its call must copy the round too, because play goes on changing it.
        table.round = &round_;
        table.hands = state_.hands;
        table.trick = state_.trick;
        table.won = state_.won;
        table.trump = state_.trump;
        rules::SeatView view = SeatViewOf(table, seat);
        if (setup_.probe) setup_.probe(view, table, point);
        return view;
    }

    // Setup and deal source are held by reference and must outlive the Game; PlayGame creates and
    // finishes it within one expression.
    const GameSetup& setup_;
    DealSource& deals_;
    GameRecord record_;
    RoundRecord round_;
    expert::RoundState state_;
    Seats totals_{};
    Seats prevWon_{};
    Seats prevTargets_{};
    int roundIndex_ = 0;
};

}  // namespace

// The table's round pointer must be set, as it is read without a check.
rules::SeatView SeatViewOf(const TableState& table, int seat) {
    const RoundRecord& round = *table.round;
    rules::SeatView v;
    v.seat = seat;
    v.round = table.roundIndex + 1;
    v.dealer = round.dealer;
    v.dealNumber = table.dealNumber;
    // Apart from the no-suit marker the number is cast directly, so the card suits and CardType
    // must keep the same numbering.
    v.trump = table.trump == vcards::kNoSuit ? CardType::None : static_cast<CardType>(table.trump);
    v.trumpSetter = round.trumpSetter;
    v.targets = round.targets;
    v.tricksWon = table.won;
    v.totals = table.totals;
    v.previousTricksWon = table.previousWon;
    v.previousTargets = table.previousTargets;
    for (int s = 0; s < rules::kSeatCount; ++s)
        v.handSizes[static_cast<std::size_t>(s)] = table.hands[static_cast<std::size_t>(s)].size;
    v.hand = Values(table.hands[static_cast<std::size_t>(seat)]);
    for (const TrickRecord& t : round.tricks) {
        rules::TrickView tv;
        tv.leader = t.leader;
        const bool done = t.winner >= 0;
        // An unfinished trick has only as many real cards as the table's trick; the remaining
        // slots still hold default cards.
        const int n = done ? rules::kSeatCount : table.trick.size;
        // Cards are stored in play order, so the seat follows from the leader: with leader 2,
        // slots 0, 1 and 2 belong to seats 2, 0 and 1.
        for (int k = 0; k < n; ++k)
            tv.cards.push_back({(t.leader + k) % rules::kSeatCount,
                                vcards::ToValue(t.cards[static_cast<std::size_t>(k)])});
        if (done) {
            tv.winner = t.winner;
            v.tricks.push_back(tv);
        } else {
            v.currentTrick = tv;
        }
    }
    for (const TradeRecord& t : round.trades) {
        rules::TradeView tv;
        tv.takingSeat = t.taker;
        tv.givingSeat = t.giver;
        // In the middle of an exchange one more card has been taken than given, so 2 taken and 1
        // given counts as 2.
        tv.cardCount = static_cast<int>(std::max(t.taken.size(), t.given.size()));
        if (seat == t.taker || seat == t.giver) {
            tv.taken = Values(t.taken);
            tv.given = Values(t.given);
        }
        v.trades.push_back(tv);
    }
    return v;
}

GameRecord PlayGame(const GameSetup& setup, DealSource& deals) {
    return Game(setup, deals).Play();
}

}  // namespace sim
