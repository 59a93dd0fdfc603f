// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures for scripts/measure_frontend.sh, written only when QUORVEL_FRAME_LOG names
// a file ("-" for standard output): one line as the first frame is presented,
//     first-frame <CLOCK_REALTIME ns>
// then one line per presented frame,
//     frame <CLOCK_MONOTONIC ns> <process CPU ns> <this thread's CPU ns> <area> <pixels> <cached>
// where area is the pixels the frame drew again, pixels those its pictures filled (the
// rasteriser's work: area times the layers drawn in it) and cached those it drew into
// its cache of still layers (layer_cache.h).
// The process figure includes the renderer's own threads (llvmpipe rasterises on
// several), so CPU per frame over an animation is the difference of two lines over
// the frames between them.
#include <cstdio>
#include <memory>
#include <string>

namespace engine::sdl {

class FrameProbe {
  public:
    // Null unless the variable is set and its file could be opened.
    static std::unique_ptr<FrameProbe> FromEnvironment();
    explicit FrameProbe(std::FILE* out, bool owned) : out_(out), owned_(owned) {}
    ~FrameProbe();
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    void Presented(long long area, long long pixels, long long cached);
    unsigned long long Count() const { return count_; }

  private:
    std::FILE* out_;
    bool owned_;
    unsigned long long count_ = 0;
};

}  // namespace engine::sdl
