// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/bot_trump.h"

#include <array>

#include "engine/core/log.h"

namespace rules {

BotTrumpChoice GetBotTrumpChoice(std::span<const CardRef> hand, int playerIndex, RuleLog log) {
    // Suits in the order first met, with their counts.
    std::array<BotTrumpChoice, 5> seen{};
    std::size_t seenCount = 0;
    for (const CardRef& card : hand) {
        const CardType suit = card->GetCardType();
        std::size_t k = 0;
        while (k < seenCount && seen[k].suit != suit) ++k;
        if (k == seenCount) {
            if (seenCount == seen.size()) continue;  // only a suit outside the enumeration
            seen[seenCount++] = {suit, 0};
        }
        ++seen[k].count;
    }

    // The first of the highest counts: a strict comparison keeps the earlier suit on a tie.
    BotTrumpChoice choice{CardType::None, 0};
    for (std::size_t k = 0; k < seenCount; ++k)
        if (seen[k].count > choice.count) choice = seen[k];

    if (log == RuleLog::Written)
        engine::Log::Line("__AI ", playerIndex, " __SetTrumpCard: AI ", playerIndex,
                          ": Highest card type = ", choice.suit, " count = ", choice.count);
    return choice;
}

}  // namespace rules
