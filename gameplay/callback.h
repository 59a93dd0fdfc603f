// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A no-argument action run when an asynchronous step of the game flow ends.
//
// The game's components capture `this` in these actions (and in their button listeners
// and tween callbacks) instead of a weak reference to themselves, because none of them
// can outlive the component: each is held either by another component of the same game
// scene (destroyed with it), by a button under the component's own element, or by a
// tween, which is linked to the component or an element of the scene and stops without
// running its callback once that object is gone. No game action is handed to a service
// that outlives the scene; one that is must capture a weak reference instead.
#include <functional>

namespace game {

using Callback = std::function<void()>;

}  // namespace game
