// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/player_turn_indication_manager.h"

#include "engine/core/engine.h"

namespace game {

// Drives the holder's scale and fade together with the shine's endless rotation, keeping a handle
// to each tween so that the next toggle can stop it. Turning on restarts scale and rotation from
// zero, while turning off shrinks from whatever scale has been reached. Without a holder the call
// does nothing, and without a shine only the holder animates.
void PlayerTurnIndicationManager::ToggleTurnIndication(bool isOn) {
    if (!mShineAndPlayAgainHolderCg) return;
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Element& holder = mShineAndPlayAgainHolderCg->GetElement();
    // The last toggle's tweens must not fight this one's.
    _holderScaleTween.Kill();
    _holderFadeTween.Kill();

    if (isOn) {
        // The handle is overwritten below, so a spin still running has to be killed first or
        // nothing could stop it later.
        _shineRotTween.Kill();
        holder.SetLocalScale({0, 0, 0});
        holder.SetActive(true);
        _holderScaleTween = tweens.Scale(holder, 1, kToggleDuration);
        _holderFadeTween = tweens.Fade(*mShineAndPlayAgainHolderCg, 1, kToggleDuration);
        if (mShineTrans) {
            mShineTrans->SetLocalEuler({0, 0, 0});
            _shineRotTween = tweens
                                 .Rotate(*mShineTrans, {0, 0, 360}, kSpinPeriod,
                                         engine::RotateMode::FastBeyond360)
                                 .SetEase(engine::Ease::Linear)
                                 .SetLoops(-1);
        }
    } else {
        _holderScaleTween = tweens.Scale(holder, 0, kToggleDuration);
        // Only the spin running now is stopped, never one a later "on" started.
        engine::Tween spin = _shineRotTween;
        _holderFadeTween = tweens.Fade(*mShineAndPlayAgainHolderCg, 0, kToggleDuration)
                               .OnComplete([spin]() mutable { spin.Kill(); });
    }
}

}  // namespace game
