// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/picture_warmup.h"

#include <chrono>
#include <iterator>
#include <utility>

namespace engine::sdl {

void PictureWarmup::Start(std::vector<RasterJob> jobs) {
    if (jobs.empty()) return;
    if (Busy()) {
        waiting_.insert(waiting_.end(), std::make_move_iterator(jobs.begin()),
                        std::make_move_iterator(jobs.end()));
        return;
    }
    // One thread: the pictures are wanted soon, not now, and the frames go on beside it.
    working_ = std::async(std::launch::async, [jobs = std::move(jobs)]() mutable {
        RasterizeJobs(jobs, 1);
        return std::move(jobs);
    });
}

std::vector<RasterJob> PictureWarmup::TakeReady() {
    if (!Busy() || working_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return {};
    std::vector<RasterJob> ready = working_.get();
    Start(std::exchange(waiting_, {}));
    return ready;
}

void PictureWarmup::Wait() const {
    if (Busy()) working_.wait();
}

}  // namespace engine::sdl
