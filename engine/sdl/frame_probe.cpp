// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/frame_probe.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine::sdl {

namespace {
long long ClockNs(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    // Widened before multiplying: 2 s and 5 ns give 2000000005.
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
}  // namespace

std::unique_ptr<FrameProbe> FrameProbe::FromEnvironment() {
    const char* path = std::getenv("QUORVEL_FRAME_LOG");
    if (!path || !*path) return nullptr;
    // Standard output is borrowed, so the destructor flushes it but leaves it open for the rest of
    // the program.
    if (!std::strcmp(path, "-")) return std::make_unique<FrameProbe>(stdout, false);
    std::FILE* f = std::fopen(path, "w");
    if (!f) return nullptr;
    return std::make_unique<FrameProbe>(f, true);
}

FrameProbe::~FrameProbe() {
    if (owned_)
        std::fclose(out_);
    else
        std::fflush(out_);
}

void FrameProbe::Presented(long long area, long long pixels, long long cached) {
    // The count goes up here, before the frame line is written, so it is already 1 at the flush
    // test below. The first frame therefore writes two lines, and both are flushed together.
    if (count_++ == 0) std::fprintf(out_, "first-frame %lld\n", ClockNs(CLOCK_REALTIME));
    std::fprintf(out_, "frame %lld %lld %lld %lld %lld %lld\n", ClockNs(CLOCK_MONOTONIC),
                 ClockNs(CLOCK_PROCESS_CPUTIME_ID), ClockNs(CLOCK_THREAD_CPUTIME_ID), area, pixels,
                 cached);
    // Read while the program runs: the first line must not wait in a buffer.
    if (count_ == 1) std::fflush(out_);
}

}  // namespace engine::sdl
