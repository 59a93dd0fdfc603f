// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card view paired with the card it shows. Hands, decks and tricks hold their
// cards as lists of entries; an entry is a small value copied freely, and two
// entries are equal only when they name the very same view and the very same
// Card object (a look-alike card is a different card).
#include <string>

#include "engine/core/element.h"
#include "playing_card_sdk/card.h"

// A card view is an element laid out by CardBuilder: its layers are reached by
// the builder's child indexes.
using CardView = engine::Element;

struct CardEntry {
    CardView* view = nullptr;
    CardRef card;

    bool operator==(const CardEntry& other) const {
        return view == other.view && card == other.card;
    }
    // The card's text ("Club 14"), "Null" without a card.
    std::string ToString() const { return card ? card->ToString() : std::string("Null"); }
};
