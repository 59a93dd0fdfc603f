// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's 30-card deck, made from the 52-card set: every card from eight to ace,
// plus the seven of hearts and the seven of spades, re-valued to 16 and 15 so that
// they outrank every ace. Their faces still show a seven; only Value changes.
#include <span>
#include <vector>

#include "playing_card_sdk/card.h"

namespace cards {

inline constexpr int kGameDeckSize = 30;
inline constexpr int kSevenOfHeartsValue = 16;
inline constexpr int kSevenOfSpadesValue = 15;

// Whether a card of the 52-card set (still at its printed value) belongs to the deck.
bool IsInGameDeck(const ICard& card);

// The value a kept card plays with: 16 for the seven of hearts, 15 for the seven of
// spades, its printed value otherwise.
int GameDeckValue(const ICard& card);

struct GameDeck {
    std::vector<int> keptIndexes;     // ascending indexes into the given set
    std::vector<int> droppedIndexes;  // the rest, ascending: their views are to be destroyed
    std::vector<CardRef> cards;       // the kept cards, in the set's order
};

// Walks the set (normally GetCards(), in deck order) and keeps the game's cards,
// re-valuing the two sevens in place: the Card objects are shared, so every holder
// sees the new values. From GetCards() the result reads: seven of spades (15),
// 8..A of spades, seven of hearts (16), 8..A of hearts, of clubs, of diamonds.
GameDeck BuildGameDeck(std::span<const CardRef> fullSet);

}  // namespace cards
