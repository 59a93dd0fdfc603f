// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the mouse is and whether its button is held, as the front end last saw it.
// A click still acts as a touch (Engine::DispatchTouch); this is for what a click does
// not tell: hovering over an element, and holding something down. Components read it
// in Update; the front end runs a frame after every change.
#include "engine/core/math.h"

namespace engine {

struct PointerState {
    // False before the first motion and after the pointer left the window or the canvas.
    bool onCanvas = false;
    Vec2 point{};       // canvas coordinates
    bool down = false;  // the primary button is held
};

}  // namespace engine
