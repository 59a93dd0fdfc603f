// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PlayerTurnIndicationManager: one per seat, the spinning shine around the seat
// whose card is awaited. On pops the holder in and starts a full-turn spin from
// zero; off shrinks and fades it, and stops the spin when the fade has ended.
#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/tween.h"
#include "engine/core/widgets.h"

namespace game {

class PlayerTurnIndicationManager final : public engine::Component {
  public:
    static constexpr float kToggleDuration = 0.3f;
    static constexpr float kSpinPeriod = 1.0f;  // one full turn

    engine::FadeGroup* mShineAndPlayAgainHolderCg = nullptr;
    engine::Element* mShineTrans = nullptr;

    const char* TypeName() const override { return "PlayerTurnIndicationManager"; }

    void ToggleTurnIndication(bool isOn);

    // Whether the shine is spinning now.
    bool IsSpinning() const { return _shineRotTween.IsActive(); }

  private:
    engine::Tween _shineRotTween;
    engine::Tween _holderScaleTween;
    engine::Tween _holderFadeTween;
};

}  // namespace game
