// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lobby's opponents switch: one button that shows the level the computer seats
// play at ("Opponents: Normal" or "Opponents: Expert") and, pressed, turns to the
// other level and keeps it in the store. Names, avatars and XP do not depend on it.
// It follows the store, so a change made in the settings panel shows here too.
#include "common/opponent_level.h"
#include "engine/core/component.h"
#include "engine/core/widgets.h"

class OpponentsToggle : public engine::Component {
  public:
    engine::TextLabel* mCaption = nullptr;

    void Awake() override { WantUpdates(); }
    void Start() override;
    void Update() override;
    void OnClick();
    OpponentLevel Level() const;

    const char* TypeName() const override { return "OpponentsToggle"; }

  private:
    void ShowLevel(OpponentLevel level);
    OpponentLevel _shown = OpponentLevel::Normal;
};
