// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why the human seat refuses a touch. The seat decides it where it refuses the touch
// (the card play's rule clause, the trade's phase) and hands it on; the table words it
// for the person.
#include "playing_card_sdk/card.h"

namespace game {

enum class TouchRefusal {
    None,                 // accepted, or refused without a word (a card that left the hand)
    NotYourTurn,          // another seat plays, or the table is busy
    ChooseTrumpFirst,     // the trump panel waits for a suit
    ChooseSuitFirst,      // the trump panel's confirm before a suit is selected
    FollowSuit,           // the person holds the led suit (`suit`)
    MustTrump,            // no card of the led suit (`suit`), but trumps
    TakeFirst,            // a trade's take comes first (from `seat`)
    GiveBack,             // now one of the person's own cards goes back (to `seat`)
    TakenCannotGoBack,    // a card taken in this trade
    GivenCannotComeBack,  // a card given in this trade
};

struct TouchAnswer {
    bool accepted = false;
    TouchRefusal why = TouchRefusal::None;
    CardType suit = CardType::None;  // the led suit, for FollowSuit and MustTrump
    int seat = -1;                   // the other seat of the trade
};

}  // namespace game
