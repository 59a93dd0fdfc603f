// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the frame loop without a window, on the virtual clock.
//
// Two ways to move time: fixed frames (as a display would), or jumps straight to
// the next scheduled event, which plays a three-minute game in milliseconds and
// lands every callback at its exact time. Touches go through the same hit test a
// click would use, so a touch on a covered or inactive button does nothing.
//
// Before each frame it looks for a stalled flow (flow_watch.h): one that runs with
// nothing scheduled and nobody asked. Stalled() then holds, the stall line is in the
// log, and RunUntil gives up at once instead of stepping out its time limit.
#include <functional>
#include <string_view>

#include "engine/core/engine.h"

namespace engine {

class HeadlessDriver {
public:
    enum class Mode { FixedStep, EventJump };
    explicit HeadlessDriver(Engine& engine, Mode mode = Mode::EventJump, float fixedStep = 1.0f / 60);

    void SetMode(Mode mode) { mode_ = mode; }
    // One frame of `dt` seconds.
    void Step(float dt);
    // One frame: a fixed step, or a jump to the next event (at most `maxJump`).
    void Advance(float maxJump = 1.0f);
    // Advances the clock by `seconds`, frame by frame.
    void RunFor(float seconds);
    // Advances until `done()` holds, `timeLimit` seconds have passed or the flow
    // stalled; returns done().
    // In jump mode with nothing scheduled it falls back to fixed steps.
    bool RunUntil(const std::function<bool()>& done, float timeLimit);
    double Now() const { return engine_.GetTime().time; }
    // The last Advance found a watched flow that can no longer move.
    bool Stalled() const { return stalled_; }

    // Touches the centre of the element at `path` under the scene root (or, failing
    // that, under the persistent root). True when the touch reached that element.
    bool Touch(std::string_view path);
    bool TouchElement(const Element& element);
    Element* TouchAt(Vec2 canvasPoint);
    Element* FindElement(std::string_view path) const;
    // Moves the mouse pointer as a person would (to a canvas point, to the centre of an
    // element, or off the canvas) and runs the frame that sees it.
    void MovePointer(Vec2 canvasPoint);
    void MovePointerTo(const Element& element) { MovePointer(element.WorldCenter()); }
    void MovePointerAway();
    // Presses the back key and runs the frame that sees it.
    void PressBack();
    // Presses a key as the keyboard would, then runs one frame so what it started
    // begins; true when a component took the key.
    bool PressKey(KeyEvent key);
    bool PressKey(Key key) { return PressKey(KeyEvent{key}); }

    // Lets go of a key pressed with PressKey, then runs one frame.
    void ReleaseKey(Key key);
    // The mouse as a person moves it: over the centre of the element at `path` (false
    // when there is none, or it is inactive), away from the window.
    bool HoverOver(std::string_view path);
    void PointerAway();
    // Presses the button over the centre of the element at `path`, keeps it down for
    // `seconds` and lets go there, which (as a click does in the window) also touches
    // it. True when the touch reached that element.
    bool Hold(std::string_view path, float seconds);

    Engine& GetEngine() { return engine_; }

    // Sees the canvas point of every touch this driver delivers, before it is
    // delivered (a test records a session this way and replays it).
    std::function<void(Vec2)> onTouch;

private:
    Engine& engine_;
    Mode mode_;
    float fixedStep_;
    bool stalled_ = false;
};

}  // namespace engine
