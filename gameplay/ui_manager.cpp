// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/ui_manager.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/rules/trump_source.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/cards_animation.h"

namespace game {

// Runs the table's animations with tweens: the trump indicator's fades, a played card's flight and
// the two-step collection of a finished trick. The indicator keeps its tween in a member so that a
// new toggle can cancel the old one. The card animations keep no state between calls; they report
// their end through the callback, and all their steps share mCardMoveDur. Objects needed after a
// wait are held through Ref and checked again before use.
void UIManager::ToggleRoundTrump(bool isShowing) {
    if (!mTrumpHolderCg) return;
    engine::TweenManager& tweens = GetEngine().Tweens();
    // A fade still running from the last toggle must not hide the new state.
    _trumpFadeTween.Kill();
    engine::FadeGroup& holder = *mTrumpHolderCg;

    if (isShowing) {
        // Alpha goes to zero before the element is activated, so the indicator never shows at full
        // strength ahead of its fade.
        holder.SetAlpha(0);
        holder.GetElement().SetActive(true);
        const CardType trump = mGameManager ? mGameManager->GetTrumpType() : CardType::None;
        if (mTrumpCardFrameImage)
            mTrumpCardFrameImage->SetSprite(IsRed(trump) ? mTrumpCardRedFrameSprite
                                                         : mTrumpCardBlackFrameSprite);
        const auto suit = static_cast<std::size_t>(trump);
        // Without a trump suit, or with one that has no symbol in the list, the icon keeps its
        // previous sprite.
        if (mTrumpCardIcon && mCardBuilder && trump != CardType::None &&
            suit < mCardBuilder->bigCardSymbols.size())
            mTrumpCardIcon->SetSprite(mCardBuilder->bigCardSymbols[suit]);
        _trumpFadeTween = tweens.Fade(holder, 1, kTrumpFadeDuration);
    } else {
        engine::Ref<engine::Element> holderElement(holder.GetElement());
        _trumpFadeTween = tweens.Fade(holder, 0, kTrumpFadeDuration).OnComplete([holderElement] {
            if (engine::Element* e = holderElement.Get()) e->SetActive(false);
        });
    }
}

void UIManager::PlayerPlayedCardAnimation(CardView& cardTrans, int playerIndex, Callback callback) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    // A seat without an entry makes at() throw instead of reading past the list.
    engine::Element& place = *mPlayerIPlayedCardPosition.at(static_cast<std::size_t>(playerIndex));
    // The card joins the parent of its target place first, because an anchored position only means
    // the same spot for elements under the same parent.
    if (engine::Element* table = place.Parent()) cardTrans.SetParent(*table, true);

    tweens.AnchorPos(cardTrans, place.AnchoredPosition(), mCardMoveDur);
    tweens.Rotate(cardTrans, {0, 0, 0}, mCardMoveDur, engine::RotateMode::Fast);
    // The three tweens last equally long, so the end of the scaling also marks the landing;
    // hooking the callback to this one alone keeps it to a single call.
    tweens.Scale(cardTrans, mPlayedCardScale, mCardMoveDur)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
    // A computer seat's cards lie face down in its hand; the human's are face up.
    if (playerIndex != 0 && mCardsAnimation) mCardsAnimation->FlipCard(cardTrans, mCardMoveDur);
}

void UIManager::PlayerTrickWinAnimation(const std::vector<CardView*>& cardTransforms,
                                        int winnerCardIndex, int winnerIndex, Callback callback) {
    engine::Log::Line("__PlayerTrickWinAnimation: winnerCardIndex = ", winnerCardIndex);
    engine::Log::Line("__PlayerTrickWinAnimation: winnerIndex = ", winnerIndex);
    engine::TweenManager& tweens = GetEngine().Tweens();

    // Held weakly across the two waits.
    std::vector<engine::Ref<CardView>> trick(cardTransforms.begin(), cardTransforms.end());
    CardView& winnerCard = *cardTransforms.at(static_cast<std::size_t>(winnerCardIndex));
    // Read before the tweens start, as the winning card is itself among the cards being moved.
    const engine::Vec3 gatherAt = winnerCard.WorldPosition();
    for (CardView* card : cardTransforms) {
        tweens.WorldPos(*card, gatherAt, mCardMoveDur);
        tweens.Scale(*card, mPlayedCardScale, mCardMoveDur);
    }
    winnerCard.SetSiblingIndex(kWinnerCardSiblingIndex);

    // The seat is looked up now, so a bad index throws here and not inside the delayed step.
    engine::Ref<engine::Element> avatar(
        mPlayerIAvatarTrans.at(static_cast<std::size_t>(winnerIndex)));
    // First wait: the gathering. With 0.35 s per step the cards leave for the avatar at 0.35 s and
    // the callback runs at about 0.7 s. The lambda is mutable so that the callback can be moved on
    // into the second wait.
    tweens.Delay(
        *this, mCardMoveDur,
        [this, trick = std::move(trick), avatar, callback = std::move(callback)]() mutable {
            engine::TweenManager& tw = GetEngine().Tweens();
            if (engine::Element* target = avatar.Get()) {
                const engine::Vec3 to = target->WorldPosition();
                for (const auto& ref : trick) {
                    if (CardView* card = ref.Get()) {
                        tw.WorldPos(*card, to, mCardMoveDur);
                        tw.Scale(*card, engine::Vec3::Zero(), mCardMoveDur);
                    }
                }
            }
            // Kept outside the avatar check: if the avatar is gone the cards do not fly, but the
            // callback still comes, so a caller waiting on it is not left hanging.
            tw.Delay(*this, mCardMoveDur, [callback = std::move(callback)] {
                if (callback) callback();
            });
        });
}

}  // namespace game
