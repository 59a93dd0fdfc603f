// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/deck_rules.h"

namespace cards {

namespace {
// Cuts the card set down to the game's deck and gives two of the sevens a new rank. BuildGameDeck
// walks the set once, asks IsInGameDeck about each card and takes the kept card's playing value
// from GameDeckValue.
bool IsRankingSeven(const ICard& card) {
    return card.GetValue() == 7 &&
           (card.GetCardType() == CardType::Heart || card.GetCardType() == CardType::Spade);
}
}  // namespace

bool IsInGameDeck(const ICard& card) {
    return card.GetValue() >= 8 || IsRankingSeven(card);
}

int GameDeckValue(const ICard& card) {
    if (!IsRankingSeven(card)) return card.GetValue();
    return card.GetCardType() == CardType::Heart ? kSevenOfHeartsValue : kSevenOfSpadesValue;
}

GameDeck BuildGameDeck(std::span<const CardRef> fullSet) {
    GameDeck deck;
    deck.keptIndexes.reserve(kGameDeckSize);
    deck.cards.reserve(kGameDeckSize);
    for (std::size_t i = 0; i < fullSet.size(); ++i) {
        const CardRef& card = fullSet[i];
        if (!IsInGameDeck(*card)) {
            // Given the set in deck order, the spades drop indexes 0 to 4 and keep 5 to 12.
            deck.droppedIndexes.push_back(static_cast<int>(i));
            continue;
        }
        // A second pass over the same set changes nothing: a seven already raised to 16 passes the
        // test for 8 and above and keeps its 16.
        card->SetValue(GameDeckValue(*card));
        deck.keptIndexes.push_back(static_cast<int>(i));
        deck.cards.push_back(card);
    }
    return deck;
}

}  // namespace cards
