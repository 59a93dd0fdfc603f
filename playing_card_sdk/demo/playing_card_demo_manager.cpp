// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/demo/playing_card_demo_manager.h"

#include "playing_card_sdk/cards_animation.h"
#include "playing_card_sdk/cards_helper.h"

// Builds a deck of views with matching demo cards, shuffles them as pairs, plays the riffle and
// then reveals the front card. Awake does the setup and hands the animation a callback;
// RevealTopCard runs from it and relies on the shuffled order in views_.
void PlayingCardDemoManager::Awake() {
    views_ = cardHelper->GetDeckVisual(true, true);
    for (const CardRef& card : cardHelper->GetCards())
        cards_.push_back(
            std::make_shared<PlayingCardDemoCard>(card->GetCardType(), card->GetValue()));
    cardHelper->ShuffleLists(views_, cards_);
    // The shuffle's timers belong to the animation component; this one may be gone
    // by the time it ends.
    engine::Ref<PlayingCardDemoManager> self(*this);
    cardAnimation->ShuffleDeckAnim(
        views_, true,
        [self] {
            if (self) self->RevealTopCard();
        },
        false);
}

void PlayingCardDemoManager::RevealTopCard() {
    if (views_.empty()) return;
    CardView& top = *views_.front();
    CardsAnimation& animation = *cardAnimation;
    animation.MoveCardTo(top, kRevealPosition, {0, 0}, kRevealDuration);
    engine::Ref<CardView> topRef(top);
    engine::Ref<CardsAnimation> animationRef(animation);
    // The flip starts together with the move and lasts as long. The card and the animation are
    // checked again before the tint, since either may be gone by then.
    animation.FlipCard(top, kRevealDuration).OnComplete([topRef, animationRef] {
        if (topRef && animationRef) animationRef->ColorCard(*topRef, kRevealTint, kRevealDuration);
    });
}
