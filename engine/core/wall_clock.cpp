// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/wall_clock.h"

#include <chrono>
#include <thread>

namespace engine {
namespace {

// Supplies the steady system clock by default, while a scoped object can swap the current pointer
// to another clock and back.
class SystemClock final : public WallClock {
public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void Sleep(double seconds) override {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

SystemClock systemClock;
WallClock* current = &systemClock;

}  // namespace

WallClock& WallClock::Current() { return *current; }

// Keeps only a pointer, so the clock must outlive this object; nested ones must end in reverse
// order.
ScopedWallClock::ScopedWallClock(WallClock& clock) : previous_(current) { current = &clock; }
ScopedWallClock::~ScopedWallClock() { current = previous_; }

}  // namespace engine
