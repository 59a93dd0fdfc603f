// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window was left: its size and position (of the normal, not maximised,
// window), and whether it was maximised or full screen, kept in the store so the next
// start opens it there. A place on a display that is gone is not used: the window then
// opens centred at its default size, on the first display.
#include <SDL.h>

#include <optional>

#include "engine/store/prefs_store.h"

namespace engine::sdl {

struct WindowPlacement {
    SDL_Rect normal{0, 0, 0, 0};
    bool maximised = false;
    bool fullScreen = false;
};

// The stored placement; empty when none was stored or it is unusable.
std::optional<WindowPlacement> ReadWindowPlacement(const PrefsStore& prefs);
void WriteWindowPlacement(PrefsStore& prefs, const WindowPlacement& placement);

// True when enough of `rect` (its title bar's corner) lies on one of `displays`.
bool PlaceIsOnADisplay(const SDL_Rect& rect, const SDL_Rect* displays, int displayCount);
// The same, for the displays connected now.
bool PlaceIsOnAConnectedDisplay(const SDL_Rect& rect);

// What the window is now: its flags, and its normal rectangle unless maximised or full
// screen (then `previous`'s, which is what it returns to).
WindowPlacement CurrentWindowPlacement(SDL_Window* window, const WindowPlacement& previous);

}  // namespace engine::sdl
