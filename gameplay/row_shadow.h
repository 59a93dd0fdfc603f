// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shadow at a card's left edge that the human's row shows on its cards. A card
// that leaves the row (played to the table, given or taken in a trade) has it switched
// off, or it would draw a dark bar inside a computer seat's fan or beside the table.
#include "playing_card_sdk/card_entry.h"

class CardBuilder;

namespace game {

// Switches off the card's left-shadow layer; the layer index comes from `builder`, or
// from the scene's builder, or is the template's default.
void HideRowShadow(CardView& view, const CardBuilder* builder = nullptr);

}  // namespace game
