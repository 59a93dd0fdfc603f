// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// UIManager: the table's motion around a trick. It flies a played card from the
// hand to its seat's place on the table, gathers a finished trick onto the
// winning card and sends it to the winner's avatar, and shows the round's trump
// in a framed indicator. It decides nothing; each animation's callback runs
// exactly once, when it is over.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/core/widgets.h"
#include "playing_card_sdk/card_entry.h"

namespace rules {
class TrumpSource;
}  // namespace rules
class CardBuilder;
class CardsAnimation;

namespace game {

class UIManager final : public engine::Component {
  public:
    using Callback = std::function<void()>;

    // Duration of the trump indicator's fades.
    static constexpr float kTrumpFadeDuration = 0.3f;
    // Sibling index that puts the winning card over the rest of the trick.
    static constexpr int kWinnerCardSiblingIndex = 999;

    rules::TrumpSource* mGameManager = nullptr;  // the game controller
    CardBuilder* mCardBuilder = nullptr;  // bigCardSymbols give the trump icon
    CardsAnimation* mCardsAnimation = nullptr;
    std::vector<engine::Element*> mPlayerIPlayedCardPosition;  // per seat
    std::vector<engine::Element*> mPlayerIAvatarTrans;         // per seat
    engine::FadeGroup* mTrumpHolderCg = nullptr;
    engine::Image* mTrumpCardFrameImage = nullptr;
    engine::Image* mTrumpCardIcon = nullptr;
    engine::SpriteAsset mTrumpCardBlackFrameSprite;
    engine::SpriteAsset mTrumpCardRedFrameSprite;
    engine::Vec3 mPlayedCardScale{2, 2, 2};
    float mCardMoveDur = 0.35f;

    const char* TypeName() const override { return "UIManager"; }

    // Shows the indicator for the controller's current trump (fade in 0.3 s), or
    // fades it out in 0.3 s and then hides it.
    void ToggleRoundTrump(bool isShowing);
    // The card flies to the seat's table place, upright, at mPlayedCardScale, in
    // mCardMoveDur; a computer seat's card turns face up on the way. `callback`
    // runs when it has landed.
    void PlayerPlayedCardAnimation(CardView& cardTrans, int playerIndex, Callback callback);
    // Gathers the trick (in play order) onto card `winnerCardIndex`, drawn on top,
    // then sends it to seat `winnerIndex`'s avatar at scale zero. `callback` runs
    // 2 x mCardMoveDur after the call.
    void PlayerTrickWinAnimation(const std::vector<CardView*>& cardTransforms, int winnerCardIndex,
                                 int winnerIndex, Callback callback);

  private:
    engine::Tween _trumpFadeTween;
};

}  // namespace game
