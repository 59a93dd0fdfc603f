// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/legal_play.h"

namespace rules {

std::vector<int> GetCardTypeIndexes(std::span<const CardRef> hand, CardType cardType, int minVal) {
    std::vector<int> indexes;
    indexes.reserve(hand.size());  // one allocation instead of a growth per doubling
    bool metSuit = false;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Card& card = *hand[i];
        const bool matches = cardType == CardType::None || card.GetCardType() == cardType;
        if (!matches) {
            if (metSuit) break;
            continue;
        }
        metSuit = true;
        if (card.GetValue() > minVal) indexes.push_back(static_cast<int>(i));
    }
    return indexes;
}

std::vector<int> SetPlayableCards(std::span<const CardRef> hand, std::span<const CardRef> trick,
                                  CardType trump) {
    if (!trick.empty()) {
        // Follow the led suit if we can.
        auto led = GetCardTypeIndexes(hand, trick.front()->GetCardType(), 0);
        if (!led.empty()) return led;
        // Without it, we must trump if we can.
        auto trumps = GetCardTypeIndexes(hand, trump, 0);
        if (!trumps.empty()) return trumps;
    }
    // Otherwise, any of our cards.
    return GetCardTypeIndexes(hand, CardType::None, 0);
}

}  // namespace rules
