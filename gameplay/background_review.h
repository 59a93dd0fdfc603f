// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of the reviews nobody waits for (the game-over note's count of the
// human's decisions the expert would have made otherwise): beside the frames, on one
// thread that paces itself (engine/core/background_pace.h).
#include "gameplay/rules/expert_player.h"

namespace game {

// The human seat's expert (decision_review.h) on one thread, resting as it goes.
expert::ExpertOptions BackgroundReviewOptions();

}  // namespace game
