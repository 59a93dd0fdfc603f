// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/picture_warmup.h"

#include <iterator>

namespace engine::sdl {

PictureWarmup::~PictureWarmup() {
    Wait();
}

void PictureWarmup::Start(std::vector<RasterJob> jobs) {
    if (jobs.empty()) return;
    if (Busy()) {
        waiting_.insert(waiting_.end(), std::make_move_iterator(jobs.begin()),
                        std::make_move_iterator(jobs.end()));
        return;
    }
    working_ = std::move(jobs);
    done_ = false;
    // One thread: the pictures are wanted soon, not now, and the frames go on beside it.
    thread_ = std::thread([this] {
        RasterizeJobs(working_, 1);
        done_ = true;
    });
}

std::vector<RasterJob> PictureWarmup::TakeReady() {
    if (thread_.joinable()) {
        if (!done_) return {};
        thread_.join();
    }
    std::vector<RasterJob> ready = std::move(working_);
    working_.clear();
    std::vector<RasterJob> next = std::move(waiting_);
    waiting_.clear();
    Start(std::move(next));
    return ready;
}

void PictureWarmup::Wait() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine::sdl
