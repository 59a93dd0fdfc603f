// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo's own card type: the list helpers take any ICard, not only the game's
// Card, and this is the proof.
#include <cstdint>

#include "playing_card_sdk/card.h"

class PlayingCardDemoCard final : public ICard {
  public:
    PlayingCardDemoCard(CardType type, int32_t val) : cardType_(type), value_(val) {}

    CardType GetCardType() const override { return cardType_; }
    void SetCardType(CardType type) override { cardType_ = type; }
    int32_t GetValue() const override { return value_; }
    void SetValue(int32_t value) override { value_ = value; }
    // A score slot the demo never uses.
    int32_t GetPoint() const { return point_; }
    void SetPoint(int32_t point) { point_ = point; }

  private:
    CardType cardType_;
    int32_t value_;
    int32_t point_ = 0;
};
