// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which cards of a hand may be played: follow the led suit; without it, play a trump
// if one is held; otherwise any card. Nobody must beat the table.
#include <span>
#include <vector>

#include "playing_card_sdk/card.h"

namespace rules {

// Hand indexes, in list order, of the cards of suit cardType (any suit for None)
// whose Value is greater than minVal. Quirk kept on purpose: once a card of the suit
// has been met, the walk stops at the first card of another suit, so only the first
// run of the suit counts. In a hand in hand order that run is the whole suit, and the
// first index is the suit's highest qualifying card.
std::vector<int> GetCardTypeIndexes(std::span<const CardRef> hand, CardType cardType, int minVal);

// Which clause of the rule decided a turn's legal cards.
enum class PlayClause {
    Lead,         // the seat leads: any card
    FollowSuit,   // it holds the led suit: only that suit
    MustTrump,    // it lacks the led suit and holds trumps: only trumps
    AnyCard,      // it holds neither: any card
};

// The legal cards of a turn and the clause that chose them; every other card is
// refused for that clause's reason (the human seat tells the person which).
struct PlayableCards {
    std::vector<int> indexes;  // ascending hand indexes
    PlayClause clause = PlayClause::Lead;
    CardType ledSuit = CardType::None;  // None when the seat leads
    CardType trump = CardType::None;
};
PlayableCards DecidePlayableCards(std::span<const CardRef> hand, std::span<const CardRef> trick,
                                  CardType trump);

// The legal cards as ascending hand indexes. With an empty trick (the seat leads)
// every card; otherwise the led suit, else trumps, else every card.
std::vector<int> SetPlayableCards(std::span<const CardRef> hand, std::span<const CardRef> trick,
                                  CardType trump);

}  // namespace rules
