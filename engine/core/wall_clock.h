// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real time, for the few places that wait on the world outside the engine (a lock
// held by another process, a window's frame pacing). The game's own time is the
// engine's virtual clock (Engine::GetTime); this one is what passes meanwhile.
//
// Tests install a ManualClock so that such waits cost no real time: sleeping on it
// only moves its hands.
namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double Now() const = 0;
    virtual void Sleep(double seconds) = 0;

    // The clock in use: the system's unless a ScopedWallClock installed another.
    // Installed and read on the main thread.
    static WallClock& Current();
};

// A clock that moves only when slept on or advanced.
class ManualClock final : public WallClock {
public:
    double Now() const override { return now_; }
    void Sleep(double seconds) override { Advance(seconds); }
    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }

private:
    double now_ = 0;
};

// Installs a clock as WallClock::Current() for its lifetime (tests).
class ScopedWallClock {
public:
    explicit ScopedWallClock(WallClock& clock);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    WallClock* previous_;
};

}  // namespace engine
