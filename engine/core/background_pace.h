// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work nobody waits for (the expert looking back at the human's decisions of a round,
// for the game-over note; the sounds made while the window's first frames are drawn)
// runs beside the frames on one worker thread and rests as it goes: after every
// kWorkSlice of processor time it has had it sleeps kRestPerWork times as long, so it
// takes at most a fifth of a core. A frame's processor time (the frame's own and the
// worker's beside it) then stays short while it runs, and the work spreads over a few
// tenths of a second instead of waking every core at once.
#include <functional>
#include <optional>

namespace engine {

class BackgroundPace {
  public:
    static constexpr double kWorkSlice = 0.001;  // seconds of processor time
    static constexpr double kRestPerWork = 4;

    // threadSeconds: the processor time of the calling thread; sleep: rests that long.
    BackgroundPace(std::function<double()> threadSeconds, std::function<void(double)> sleep);
    // The calling thread's own processor clock and a real sleep.
    BackgroundPace();

    // Between two pieces of the work, on the thread doing it: rests once a slice is used
    // (counted from the first step, so the pace may be made on another thread).
    void Step();

  private:
    std::function<double()> threadSeconds_;
    std::function<void(double)> sleep_;
    std::optional<double> sliceStart_;
};

}  // namespace engine
