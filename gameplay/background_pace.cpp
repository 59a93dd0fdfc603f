// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/background_pace.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>

#include "gameplay/rules/decision_review.h"

namespace game {

namespace {

double ThisThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

}  // namespace

BackgroundPace::BackgroundPace(std::function<double()> threadSeconds, std::function<void(double)> sleep)
    : threadSeconds_(std::move(threadSeconds)), sleep_(std::move(sleep)) {}

BackgroundPace::BackgroundPace()
    : BackgroundPace(ThisThreadSeconds,
                     [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

void BackgroundPace::Step() {
    const double now = threadSeconds_();
    if (!sliceStart_) {
        sliceStart_ = now;
        return;
    }
    const double used = now - *sliceStart_;
    if (used < kWorkSlice) return;
    sleep_(used * kRestPerWork);
    sliceStart_ = threadSeconds_();
}

expert::ExpertOptions BackgroundReviewOptions() {
    expert::ExpertOptions options = expert::HumanSeatOptions();
    // One thread: a pace per thread, and one thread is what the pace is worked out for.
    options.threads = 1;
    // Shared by every copy of the options the review makes.
    options.afterEachDeal = [pace = std::make_shared<BackgroundPace>()] { pace->Step(); };
    return options;
}

}  // namespace game
