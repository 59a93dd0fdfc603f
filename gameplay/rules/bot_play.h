// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The computer seat's card choice: a fixed, deterministic rule over its own hand,
// the cards already in the trick, the trump and the table size. It never looks at
// earlier tricks except through playedCardFromSuit, the per-suit lists of values the
// seat chooses to remember (empty lists are the default behaviour: then only an ace
// counts as a sure winner).
//
// Every branch writes its diagnostic lines to the engine log (unless the caller asks
// for silence); with no sink attached nothing is formatted.
#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gameplay/rules/rule_log.h"
#include "playing_card_sdk/card.h"

namespace rules {

// Indexed by CardType value, Spade (0) to Diamond (3).
using PlayedValuesBySuit = std::array<std::vector<int>, 4>;

// Which rule chose the card (for callers and tests; the log marks the same rules in
// text). The first group applies when every legal card is of one suit, the second when
// the legal cards span several suits.
enum class BotPlayBranch {
    OnlyLegalCard,       // exactly one legal card
    LastToPlay,          // one suit, last seat, no trump down, playable suit not trump
    TopCardOfSuit,       // one suit: an ace with no trump down, or the seven of hearts (16)
    LowestUnderTrump,    // one suit: a trump is down and the playable suit is not trump
    SureWinner,          // one suit: the highest card whose higher cards were all played
    LowestOfSuit,        // one suit: nothing better, the lowest legal card
    LeadHighestTrump,    // several suits, leading: the hand's list starts with a trump
    LeadTrumpAce,        // several suits, leading with the ace of trumps
    LeadSuitAce,         // several suits, leading a non-trump ace that heads its suit
    LeadLowestNonTrump,  // several suits, leading the lowest non-trump card
    FollowLowest,        // several suits, following with neither the led suit nor trump
};

struct BotCardChoice {
    int handIndex;  // index into the hand as given
    BotPlayBranch branch;
};

// Chooses the card to play. hand is the seat's list in its current order (hand order,
// or with traded cards appended at the end); trick the cards already played in this
// trick, in play order; seatCount the number of seats at the table; playerIndex and
// seatName (the seat object's scene name) only label the log lines, which
// RuleLog::Silent leaves out.
// Returns nothing for an empty hand. The chosen index is always one of
// SetPlayableCards(hand, trick, trump).
std::optional<BotCardChoice> GetPlayingCards(std::span<const CardRef> hand,
                                             std::span<const CardRef> trick, CardType trump,
                                             int seatCount, int playerIndex,
                                             std::string_view seatName,
                                             const PlayedValuesBySuit& playedCardFromSuit,
                                             RuleLog log = RuleLog::Written);

std::string_view ToText(BotPlayBranch branch);

}  // namespace rules
