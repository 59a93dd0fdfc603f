// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/headless_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/hit_test.h"

namespace engine {

// Drives an engine frame by frame without a window and feeds it touches, keys and pointer moves.
// RunFor and RunUntil loop over Advance, which chooses a frame's length and records whether a flow
// has stalled, and Step runs that frame. Key and pointer methods act on the engine first and then
// run a frame, of zero length in jump mode, so the input is seen without a jump in time; the Touch
// methods call no Step themselves.
HeadlessDriver::HeadlessDriver(Engine& engine, Mode mode, float fixedStep)
    : engine_(engine), mode_(mode), fixedStep_(fixedStep) {}

void HeadlessDriver::Step(float dt) { engine_.Frame(dt); }

void HeadlessDriver::Advance(float maxJump) {
    if (mode_ == Mode::FixedStep) {
        stalled_ = engine_.CheckStall();
        Step(std::min(fixedStep_, maxJump));
        return;
    }
    float next = engine_.NextEventIn();
    // Only with nothing scheduled can a flow be stuck.
    stalled_ = !std::isfinite(next) && engine_.CheckStall();
    if (!std::isfinite(next)) next = fixedStep_;
    // An overdue event gives a zero-length frame, not a step back. With maxJump 0.5, an event 2
    // seconds away gives a frame of 0.5, and the next call goes on from there.
    Step(std::clamp(next, 0.0f, maxJump));
}

void HeadlessDriver::RunFor(float seconds) {
    double end = Now() + seconds;
    int zeroFrames = 0;
    while (Now() < end - 1e-6) {
        float left = static_cast<float>(end - Now());
        double before = Now();
        Advance(left);
        // Many zero-length frames in a row mean events keep rescheduling at once.
        zeroFrames = Now() == before ? zeroFrames + 1 : 0;
        // Past the limit, each further zero-length frame is followed by a forced step, until an
        // Advance moves the clock itself and resets the count.
        if (zeroFrames > 10000) Step(std::min(fixedStep_, left));
    }
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& done, float timeLimit) {
    double end = Now() + timeLimit;
    int zeroFrames = 0;
    while (!done()) {
        // Tested after done(), so a condition met by the last frame still counts; a limit of zero
        // asks done() once and runs no frame.
        if (Now() >= end) return false;
        float left = static_cast<float>(end - Now());
        double before = Now();
        Advance(std::max(left, 0.0f));
        if (stalled_) return done();
        zeroFrames = Now() == before ? zeroFrames + 1 : 0;
        if (zeroFrames > 10000) Step(std::min(fixedStep_, std::max(left, 1e-4f)));
    }
    return true;
}

Element* HeadlessDriver::FindElement(std::string_view path) const {
    if (Element* e = engine_.SceneRoot().Find(path)) return e;
    return engine_.PersistentRoot().Find(path);
}

bool HeadlessDriver::Touch(std::string_view path) {
    Element* e = FindElement(path);
    return e && TouchElement(*e);
}

bool HeadlessDriver::TouchElement(const Element& element) {
    if (!element.ActiveInHierarchy() || element.IsCollapsed()) return false;
    // Found before the touch, whose handler may change the tree. For a label inside a button this
    // is the button; null means no control would answer, and the result is then false.
    Element* wanted = TouchReceiver(const_cast<Element*>(&element));
    Element* got = TouchAt(element.WorldCenter());
    return got != nullptr && got == wanted;
}

Element* HeadlessDriver::TouchAt(Vec2 canvasPoint) {
    if (onTouch) onTouch(canvasPoint);
    return engine_.DispatchTouch(canvasPoint);
}

void HeadlessDriver::MovePointer(Vec2 canvasPoint) {
    engine_.MovePointer(canvasPoint);
    Step(mode_ == Mode::FixedStep ? fixedStep_ : 0.0f);
}

void HeadlessDriver::MovePointerAway() {
    engine_.ClearPointer();
    Step(mode_ == Mode::FixedStep ? fixedStep_ : 0.0f);
}

void HeadlessDriver::PressBack() {
    engine_.PressBackKey();
    Step(mode_ == Mode::FixedStep ? fixedStep_ : 0.0f);
}

bool HeadlessDriver::PressKey(KeyEvent key) {
    bool taken = engine_.DispatchKey(key);
    Step(mode_ == Mode::FixedStep ? fixedStep_ : 0.0f);
    return taken;
}

void HeadlessDriver::ReleaseKey(Key key) {
    engine_.ReleaseKey(key);
    Step(mode_ == Mode::FixedStep ? fixedStep_ : 0.0f);
}

bool HeadlessDriver::HoverOver(std::string_view path) {
    const Element* e = FindElement(path);
    if (!e || !e->ActiveInHierarchy()) return false;
    engine_.SetPointer({true, e->WorldCenter(), false});
    Step(mode_ == Mode::FixedStep ? fixedStep_ : 0.0f);
    return true;
}

void HeadlessDriver::PointerAway() {
    engine_.SetPointer({});
    Step(mode_ == Mode::FixedStep ? fixedStep_ : 0.0f);
}

bool HeadlessDriver::Hold(std::string_view path, float seconds) {
    const Element* e = FindElement(path);
    if (!e || !e->ActiveInHierarchy() || e->IsCollapsed()) return false;
    // The point and the receiver are fixed before the frames below run, because the element may
    // move or be gone by the release; e is not read after them.
    const Vec2 at = e->WorldCenter();
    Element* wanted = TouchReceiver(const_cast<Element*>(e));
    engine_.SetPointer({true, at, true});
    // The window runs a frame after every input: the press is seen at once.
    Step(0);
    RunFor(seconds);
    engine_.SetPointer({true, at, false});
    Element* got = TouchAt(at);
    Step(mode_ == Mode::FixedStep ? fixedStep_ : 0.0f);
    return got != nullptr && got == wanted;
}

}  // namespace engine
