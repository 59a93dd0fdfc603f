// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sprite names of the shipped card art, for scene builders: fills every
// picture field of a CardBuilder (symbol lists in suit order Spade, Heart, Club,
// Diamond).
class CardBuilder;

void ApplyDefaultCardSprites(CardBuilder& builder);

// The four-colour deck: clubs green and diamonds blue, in the symbols (and so on the
// faces, the trump indicator and whatever reads the builder's lists) and in the value's
// ink; spades and hearts stay black and red.
void ApplyFourColourCardSprites(CardBuilder& builder);
// The symbol of `suit` (0..3) as the given deck draws it.
const char* BigSuitSprite(int suit, bool fourColour);
