// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/card_list.h"

namespace cards {

std::vector<CardRef> GetCards() {
    std::vector<CardRef> all;
    all.reserve(52);
    // Pushing suit by suit keeps the order DeckIndexOf computes: Heart 5 lands at 13 * 1 + 3 = 16.
    for (CardType suit : kAllSuits)
        for (int value = 2; value <= 14; ++value) all.push_back(MakeCard(suit, value));
    return all;
}

}  // namespace cards
