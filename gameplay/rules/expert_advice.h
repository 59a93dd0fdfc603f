// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the expert's decisions mean to a person: a short reason for a hint, and for a
// decision already made, whether the expert's own choice would have taken more
// tricks. Pure functions over a seat's view and the expert's evaluation; the panels
// and the round review show their texts.
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/seat_view.h"

namespace expert {

enum class HintReason {
    WinsTheTrick,        // following: the card takes the trick as it stands
    CannotBeBeaten,      // no card still out beats it
    TrumpsTheTrick,      // void in the led suit, a trump that takes the trick
    KeepsYourTrump,      // a side card played while holding trumps
    ThrowsYourWeakest,   // the trick is lost anyway: the cheapest card goes
    KeepsStrongerCards,  // the lowest card of what may be played
    LongestSuit,         // trump: the suit held most of
    StrongestSuit,       // trump: not the longest, but the best to play with
    GivesYourWeakest,    // trade: the cheapest card to part with
    EmptiesASuit,        // trade: the last card of a suit, so that suit can be trumped
    BestOnAverage,       // none of the above: the best over the sampled deals
};

// The hint's text: "wins the trick", "keeps your trump", "gives away your weakest
// card", ...
std::string_view ToText(HintReason reason);

// Why `card` (one of the legal cards) is worth playing in this view.
HintReason CardReason(const rules::SeatView& view, const rules::CardValue& card);
// Why `suit` is worth choosing as trump with the five cards of view.hand.
HintReason TrumpReason(const rules::SeatView& view, CardType suit);
// Why `card` of view.hand is worth giving back in a trade.
HintReason GiveReason(const rules::SeatView& view, const rules::CardValue& card);

// A decision the expert would have made differently: its choice and how many more
// tricks that choice took on average over the sampled deals.
struct BetterChoice {
    int choice = -1;
    double moreTricks = 0;
};
// Nothing when the decision made (index `made` into the evaluation) is the expert's
// or within `margin` tricks of it.
std::optional<BetterChoice> FindBetterChoice(const Evaluation& evaluation, int made,
                                             double margin = 0.25);

}  // namespace expert
