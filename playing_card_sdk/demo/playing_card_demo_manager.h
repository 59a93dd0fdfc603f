// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card toolkit demo, as living documentation of how the parts combine:
//   1. build a full deck of views, shown and stacked (CardsHelper::GetDeckVisual);
//   2. make the demo's own cards from GetCards, same suits and values, same order;
//   3. shuffle both lists with one permutation (ShuffleLists keeps them paired);
//   4. play the sideways riffle on screen (CardsAnimation::ShuffleDeckAnim);
//   5. when it ends, lift the first card to (0, 200) while it turns face up, and
//      tint its face green once the turn is over.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "playing_card_sdk/card_entry.h"
#include "playing_card_sdk/demo/playing_card_demo_card.h"

class CardsHelper;
class CardsAnimation;

class PlayingCardDemoManager final : public engine::Component {
  public:
    static constexpr float kRevealDuration = 0.35f;
    static constexpr engine::Vec2 kRevealPosition{0, 200};
    static constexpr engine::Color kRevealTint{0, 1, 0, 1};

    CardsHelper* cardHelper = nullptr;
    CardsAnimation* cardAnimation = nullptr;

    void Awake() override;
    const char* TypeName() const override { return "PlayingCardDemoManager"; }

    // The shuffled lists, paired by index.
    const std::vector<CardView*>& Views() const { return views_; }
    const std::vector<std::shared_ptr<PlayingCardDemoCard>>& Cards() const { return cards_; }

  private:
    void RevealTopCard();

    std::vector<CardView*> views_;
    std::vector<std::shared_ptr<PlayingCardDemoCard>> cards_;
};
