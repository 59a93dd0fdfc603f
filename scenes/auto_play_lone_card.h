// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The setting "play a lone legal card by itself": on the human's turn, when the rules
// leave exactly one card of the row (every other one darkened, or one card left), that
// card is touched after a short pause, as the person would have touched it. It reads
// the screen as the person does (the turn shine, the darkened cards) and acts through
// the hit test, so it can do nothing the person could not.
#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

class AutoPlayLoneCard : public engine::Component {
  public:
    // Long enough to see which card goes; scaled by the game speed like every wait.
    static constexpr float kPause = 0.35f;

    engine::Element* humanHand = nullptr;
    engine::Element* turn = nullptr;  // the human seat's turn shine
    int plays = 0;                    // cards it touched

    void Awake() override;
    void Update() override;
    const char* TypeName() const override { return "AutoPlayLoneCard"; }

  private:
    bool IsHumansTurn() const;
    engine::Element* LoneLegalCard() const;
    engine::Ref<engine::Element> pending_;
    engine::Sequence timer_;
};
