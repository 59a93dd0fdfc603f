// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/background_review.h"

#include <memory>

#include "engine/core/background_pace.h"
#include "gameplay/rules/decision_review.h"

namespace game {

expert::ExpertOptions BackgroundReviewOptions() {
    expert::ExpertOptions options = expert::HumanSeatOptions();
    // One thread: a pace per thread, and one thread is what the pace is worked out for.
    options.threads = 1;
    // Shared by every copy of the options the review makes.
    options.afterEachDeal = [pace = std::make_shared<engine::BackgroundPace>()] { pace->Step(); };
    return options;
}

}  // namespace game
