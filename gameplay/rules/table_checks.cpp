// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/table_checks.h"

#include <algorithm>
#include <vector>

#include "engine/core/check.h"
#include "gameplay/rules/legal_play.h"

namespace rules {

// The three checks pass a condition and the pieces of an error line to engine::Check and return
// its result. The two index checks test a range, ruling out negatives before the cast to
// std::size_t could turn them into huge values. CheckPlayable looks the card up in the hand, then
// asks SetPlayableCards which positions may go on the trick and searches them for that card's
// position.
bool CheckSeatIndex(int seat, std::size_t seatCount, std::string_view who) {
    return engine::Check(seat >= 0 && static_cast<std::size_t>(seat) < seatCount, who,
                         ": seat index ", seat, " is outside the table of ", seatCount,
                         " seats");
}

bool CheckCardIndex(int cardIndex, std::size_t handSize, int seat, std::string_view who) {
    return engine::Check(cardIndex >= 0 && static_cast<std::size_t>(cardIndex) < handSize, who,
                         " ", seat, ": no card at index ", cardIndex, " in a hand of ",
                         handSize);
}

bool CheckPlayable(std::span<const CardEntry> hand, const CardEntry& card,
                   std::span<const CardRef> trick, CardType trump, int seat) {
    const auto found = std::find(hand.begin(), hand.end(), card);
    if (!engine::Check(found != hand.end(), "__SetCardFromPlayer: seat ", seat, " gave ", card,
                       ", which is not in its hand"))
        return false;
    // The copy keeps hand order, so a position returned by SetPlayableCards can be compared with
    // the card's offset in hand.
    std::vector<CardRef> cards;
    cards.reserve(hand.size());
    for (const CardEntry& entry : hand) cards.push_back(entry.card);
    const std::vector<int> legal = SetPlayableCards(cards, trick, trump);
    const int index = static_cast<int>(found - hand.begin());
    return engine::Check(std::find(legal.begin(), legal.end(), index) != legal.end(),
                         "__SetCardFromPlayer: seat ", seat, " gave ", card,
                         ", which it may not play on this trick");
}

}  // namespace rules
