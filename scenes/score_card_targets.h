// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// On the score card: each round's target beside each seat's tricks ("/ 5" after the
// figure, "Target0..2" in the row), and at the game's end a star by the winning
// total(s) ("WinnerMark0..2" in "Totals"). The targets follow the dealer rotation,
// the same for every game, so they are known from the row's place.
#include "engine/core/component.h"
#include "engine/core/element.h"

class ScoreCardTargets : public engine::Component {
  public:
    engine::Element* rows = nullptr;       // ScoreCard/Rows/Content
    engine::Element* totals = nullptr;     // ScoreCard/Totals
    engine::Element* playAgain = nullptr;  // shown at the game's end

    void Awake() override { WantUpdates(); }
    void Update() override;
    const char* TypeName() const override { return "ScoreCardTargets"; }
};

ScoreCardTargets& AddScoreCardTargets(engine::Element& root);
