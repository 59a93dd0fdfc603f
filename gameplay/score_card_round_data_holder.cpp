// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/score_card_round_data_holder.h"

#include <string>

namespace game {

// Fills one score card row by writing each seat's count and the round number into their labels,
// stopping at the shorter of the two lists and skipping null labels.
void ScoreCardRoundDataHolder::Init(const std::vector<int>& playerIScoreCount, int roundCount) {
    for (std::size_t i = 0; i < mPlayerIScoreCountText.size() && i < playerIScoreCount.size(); ++i)
        if (mPlayerIScoreCountText[i])
            mPlayerIScoreCountText[i]->SetText(std::to_string(playerIScoreCount[i]));
    if (mRoundCountText) mRoundCountText->SetText(std::to_string(roundCount) + ".");
}

}  // namespace game
