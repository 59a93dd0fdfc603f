// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/background_pace.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace engine {

namespace {

// Measures the processor time a thread has used and makes it sleep once a slice is used up; time
// spent waiting does not count as work.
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
    // The rest follows the time really used, not the nominal slice: 3 ms of work sleeps 12 ms.
    sleep_(used * kRestPerWork);
    // Read again after the sleep, so its own cost is not charged to the next slice.
    sliceStart_ = threadSeconds_();
}

}  // namespace engine
