// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/cards_helper.h"

#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/cards_animation.h"

// Builds a full deck of card views for the scene and publishes the component through a static
// reference. GetDeckVisual asks the builder for one view per suit and value, in suit order and
// then from 2 to 14.
void CardsHelper::Awake() {
    instance = this;
}

std::vector<CardView*> CardsHelper::GetDeckVisual(bool isCardsActive, bool isCardsStacked) {
    // The gaps are the animation's, so a built deck and a shuffled one stack alike.
    const float xGap = cardAnimation ? cardAnimation->cardXGap : CardsAnimation::kDefaultCardGap;
    const float yGap = cardAnimation ? cardAnimation->cardYGap : CardsAnimation::kDefaultCardGap;
    std::vector<CardView*> views;
    views.reserve(52);
    int k = 0;
    for (CardType suit : kAllSuits) {
        for (int value = 2; value <= 14; ++value, ++k) {
            CardView& view = cardbuilder->GetCardVisual(suit, value);
            view.SetActive(isCardsActive);
            if (isCardsStacked) {
                // The offset is added to the position the builder gave the view. With the default
                // gap of 0.25, view 51 ends 12.75 units from its start on each axis.
                const engine::Vec2 offset{static_cast<float>(k) * xGap,
                                          static_cast<float>(k) * yGap};
                view.SetAnchoredPosition(view.AnchoredPosition() + offset);
            }
            views.push_back(&view);
        }
    }
    return views;
}
