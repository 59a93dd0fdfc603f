// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One row of the score card: the round number and the tricks each seat won in it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/widgets.h"

namespace game {

class ScoreCardRoundDataHolder : public engine::Component {
  public:
    // The row itself; its height is read when the row is added.
    engine::Element* mRoundDataHolderTrans = nullptr;
    std::vector<engine::TextLabel*> mPlayerIScoreCountText;
    engine::TextLabel* mRoundCountText = nullptr;

    // Shows each seat's tricks and the round number followed by ".".
    void Init(const std::vector<int>& playerIScoreCount, int roundCount);

    const char* TypeName() const override { return "ScoreCardRoundDataHolder"; }
};

}  // namespace game
