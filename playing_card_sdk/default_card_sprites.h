#pragma once
// The sprite names of the shipped card art, for scene builders: fills every
// picture field of a CardBuilder (symbol lists in suit order Spade, Heart, Club,
// Diamond).
class CardBuilder;

void ApplyDefaultCardSprites(CardBuilder& builder);
