// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading cards off the screen: which card a face shows (its value label and small
// suit picture), whether it lies face up, face down or is turning, whether it is
// darkened, and which suit the trump indicator shows. The layer indexes and the suit
// pictures come from the scene's CardBuilder, as they did when the face was made.
#include <vector>

#include "engine/core/element.h"
#include "engine/core/object.h"
#include "playing_card_sdk/card.h"
#include "playing_card_sdk/card_builder.h"

class CardFaceReader {
  public:
    CardFaceReader() = default;
    explicit CardFaceReader(CardBuilder* builder) : builder_(builder) {}

    // The active card views among the holder's children, in drawing order.
    std::vector<engine::Element*> CardViews(engine::Element* holder) const;
    // The card a face shows (a new Card of that suit and value); null when unreadable.
    // A seven reads as the deck values it: hearts 16, spades 15.
    CardRef ReadCard(const engine::Element& view) const;
    // The readable cards of the views, in order.
    std::vector<CardRef> ReadCards(const std::vector<engine::Element*>& views) const;
    // None while the indicator is hidden.
    CardType ReadTrump(const engine::Element* trump, const engine::Element* icon) const;

    bool IsFaceUp(const engine::Element& view) const;
    // Neither face up nor face down: in the middle of a flip.
    bool IsTurning(const engine::Element& view) const;
    bool IsDarkened(const engine::Element& view) const;

  private:
    engine::Ref<CardBuilder> builder_;
};
