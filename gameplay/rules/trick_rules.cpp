// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/trick_rules.h"

namespace rules {

int GetWinnerIndex(std::span<const CardRef> playedCards, CardType trump) {
    if (playedCards.empty()) return -1;

    // The two sevens outrank suit and trump alike.
    int sevenValue = 14;
    int sevenPosition = -1;
    for (std::size_t i = 0; i < playedCards.size(); ++i) {
        const int value = playedCards[i]->GetValue();
        if (value > sevenValue) {
            sevenValue = value;
            sevenPosition = static_cast<int>(i);
        }
    }
    if (sevenPosition >= 0) return sevenPosition;

    const CardType ledSuit = playedCards[0]->GetCardType();
    int bestTrump = -1;
    int bestLed = -1;
    int winner = 0;
    for (std::size_t i = 0; i < playedCards.size(); ++i) {
        const Card& card = *playedCards[i];
        const int value = card.GetValue();
        if (card.GetCardType() == trump) {
            if (value > bestTrump) {
                bestTrump = value;
                winner = static_cast<int>(i);
            }
        } else if (card.GetCardType() == ledSuit && bestTrump == -1 && value > bestLed) {
            // Once a trump is down, no card of the led suit can take the trick back.
            bestLed = value;
            winner = static_cast<int>(i);
        }
    }
    return winner;
}

}  // namespace rules
