// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer seat's trump choice: the suit it holds most of among its first five
// cards; on equal counts the suit met first in the hand's list (in hand order that is
// the earliest of Spade, Heart, Club, Diamond). Card values play no part.
#include <span>

#include "gameplay/rules/rule_log.h"
#include "playing_card_sdk/card.h"

namespace rules {

struct BotTrumpChoice {
    CardType suit;  // None only for an empty hand
    int count;      // cards of that suit in the hand
};

// Writes "__AI <i> __SetTrumpCard: AI <i>: Highest card type = <suit> count = <n>"
// (nothing with RuleLog::Silent).
BotTrumpChoice GetBotTrumpChoice(std::span<const CardRef> hand, int playerIndex,
                                 RuleLog log = RuleLog::Written);

}  // namespace rules
