// SPDX-License-Identifier: GPL-3.0-or-later
// MakeSeatView: a seat's knowledge of the round, read off the record.
#include <algorithm>

#include "gameplay/rules/round_state.h"

namespace rules {

namespace {

TrickView ViewOf(const TrickRecord& trick) {
    return {trick.leader, trick.cards, trick.winner};
}

void Remove(std::vector<CardValue>& cards, const std::vector<CardValue>& gone) {
    std::erase_if(cards, [&](CardValue c) {
        return std::find(gone.begin(), gone.end(), c) != gone.end();
    });
}

void Add(std::vector<CardValue>& cards, const std::vector<CardValue>& more) {
    cards.insert(cards.end(), more.begin(), more.end());
}

// Who followed how: a seat that did not follow the led suit has none of it, and one
// that did not trump either has no trump.
void NoteVoids(const TrickRecord& trick, CardType trump, SeatView& view) {
    if (trick.cards.empty()) return;
    const CardType led = trick.cards.front().card.suit;
    for (std::size_t k = 1; k < trick.cards.size(); ++k) {
        const PlayedCard& p = trick.cards[k];
        if (p.card.suit == led) continue;
        auto& voids = view.voids[static_cast<std::size_t>(p.seat)];
        voids[static_cast<std::size_t>(led)] = true;
        if (trump != CardType::None && p.card.suit != trump)
            voids[static_cast<std::size_t>(trump)] = true;
    }
}

// The trades as this seat saw them, and the cards it knows are with another seat:
// what it handed over and has not seen played since. A trade between the two others
// may have moved any card they hold, so what it knew of them is forgotten.
void NoteTrades(const RoundState& state, int seat, SeatView& view) {
    for (const TradeRecord& trade : state.trades) {
        TradeView seen{trade.takingSeat, trade.givingSeat, static_cast<int>(trade.taken.size()),
                       {}, {}};
        auto& takerHolds = view.knownHeld[static_cast<std::size_t>(trade.takingSeat)];
        auto& giverHolds = view.knownHeld[static_cast<std::size_t>(trade.givingSeat)];
        if (seat == trade.takingSeat) {
            seen.taken = trade.taken;
            seen.given = trade.given;
            Remove(giverHolds, trade.taken);
            Add(giverHolds, trade.given);
        } else if (seat == trade.givingSeat) {
            seen.taken = trade.taken;
            seen.given = trade.given;
            Remove(takerHolds, trade.given);
            Add(takerHolds, trade.taken);
        } else {
            takerHolds.clear();
            giverHolds.clear();
        }
        view.trades.push_back(std::move(seen));
    }
    auto forgetPlayed = [&](const TrickRecord& trick) {
        for (const PlayedCard& p : trick.cards)
            Remove(view.knownHeld[static_cast<std::size_t>(p.seat)], {p.card});
    };
    for (const TrickRecord& trick : state.tricks) forgetPlayed(trick);
    forgetPlayed(state.currentTrick);
    view.knownHeld[static_cast<std::size_t>(seat)].clear();
}

}  // namespace

SeatView MakeSeatView(const RoundState& state, int seat) {
    SeatView view;
    if (seat < 0 || seat >= kSeatCount) return view;
    view.seat = seat;
    view.round = state.round;
    view.dealer = state.dealer;
    view.dealNumber = state.dealNumber;
    view.trump = state.TrumpInForce();
    view.trumpSetter = state.trumpSetter;
    view.targets = state.targets;
    view.tricksWon = state.tricksWon;
    view.totals = state.Totals();
    for (std::size_t s = 0; s < view.handSizes.size(); ++s)
        view.handSizes[s] = static_cast<int>(state.hands[s].size());
    view.hand = state.hands[static_cast<std::size_t>(seat)];

    view.tricks.reserve(state.tricks.size());
    for (const TrickRecord& trick : state.tricks) {
        view.tricks.push_back(ViewOf(trick));
        NoteVoids(trick, state.trump, view);
    }
    view.currentTrick = ViewOf(state.currentTrick);
    NoteVoids(state.currentTrick, state.trump, view);
    NoteTrades(state, seat, view);
    return view;
}

void AddTradeInProgress(SeatView& view, int givingSeat, int count,
                        const std::vector<CardValue>& taken, const std::vector<CardValue>& given) {
    if (view.seat < 0 || givingSeat < 0 || givingSeat >= kSeatCount || givingSeat == view.seat) return;
    view.trades.push_back({view.seat, givingSeat, count, taken, given});
    Remove(view.hand, given);
    for (const CardValue& c : taken)
        if (std::find(view.hand.begin(), view.hand.end(), c) == view.hand.end()) view.hand.push_back(c);
    const int moved = static_cast<int>(taken.size()) - static_cast<int>(given.size());
    view.handSizes[static_cast<std::size_t>(view.seat)] += moved;
    view.handSizes[static_cast<std::size_t>(givingSeat)] -= moved;
    Add(view.knownHeld[static_cast<std::size_t>(givingSeat)], given);
}

}  // namespace rules
