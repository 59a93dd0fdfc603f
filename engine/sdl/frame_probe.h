#pragma once
// Figures for scripts/measure_frontend.sh, written only when QUORVEL_FRAME_LOG names
// a file ("-" for standard output): one line as the first frame is presented,
//     first-frame <CLOCK_REALTIME ns>
// then one line per presented frame,
//     frame <CLOCK_MONOTONIC ns> <process CPU ns> <this thread's CPU ns>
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

    void Presented();
    unsigned long long Count() const { return count_; }

  private:
    std::FILE* out_;
    bool owned_;
    unsigned long long count_ = 0;
};

}  // namespace engine::sdl
