// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/window_placement.h"

#include <algorithm>
#include <vector>

namespace engine::sdl {

namespace {
// Keeps the window's rectangle and its maximised and full-screen states in the preference store
// under these six keys, and takes them from a live SDL window. Reading checks only that a size is
// stored and large enough; whether the place is still visible is a separate test against the
// display bounds, left to the caller. Nothing is cached between calls.
constexpr const char* kX = "WindowX";
constexpr const char* kY = "WindowY";
constexpr const char* kWidth = "WindowWidth";
constexpr const char* kHeight = "WindowHeight";
constexpr const char* kMaximised = "WindowMaximised";
constexpr const char* kFullScreen = "WindowFullScreen";
// A window smaller than this was not left there by a person.
constexpr int kMinimumSide = 160;
// How much of the window's top-left corner must be on a display to grab it again.
constexpr int kGrabSize = 80;
}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const PrefsStore& prefs) {
    // Only the size is required: a missing position falls back to 0,0.
    if (!prefs.HasKey(kWidth) || !prefs.HasKey(kHeight)) return std::nullopt;
    WindowPlacement p;
    p.normal = {prefs.GetInt(kX, 0), prefs.GetInt(kY, 0), prefs.GetInt(kWidth, 0), prefs.GetInt(kHeight, 0)};
    if (p.normal.w < kMinimumSide || p.normal.h < kMinimumSide) return std::nullopt;
    p.maximised = prefs.GetInt(kMaximised, 0) == 1;
    p.fullScreen = prefs.GetInt(kFullScreen, 0) == 1;
    return p;
}

void WriteWindowPlacement(PrefsStore& prefs, const WindowPlacement& p) {
    prefs.SetInt(kX, p.normal.x);
    prefs.SetInt(kY, p.normal.y);
    prefs.SetInt(kWidth, p.normal.w);
    prefs.SetInt(kHeight, p.normal.h);
    prefs.SetInt(kMaximised, p.maximised ? 1 : 0);
    prefs.SetInt(kFullScreen, p.fullScreen ? 1 : 0);
}

bool PlaceIsOnADisplay(const SDL_Rect& rect, const SDL_Rect* displays, int displayCount) {
    const SDL_Rect corner{rect.x, rect.y, std::min(rect.w, kGrabSize), std::min(rect.h, kGrabSize)};
    for (int i = 0; i < displayCount; ++i) {
        SDL_Rect overlap;
        // At least half of the corner must lie on a single display; shares on two displays are not
        // added up. For an 80 x 80 corner, an overlap of 40 x 80 passes (6400 >= 6400) and 39 x 80
        // does not.
        if (SDL_IntersectRect(&corner, &displays[i], &overlap) && overlap.w * overlap.h * 2 >= corner.w * corner.h)
            return true;
    }
    return false;
}

bool PlaceIsOnAConnectedDisplay(const SDL_Rect& rect) {
    const int count = SDL_GetNumVideoDisplays();
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < count; ++i) {
        SDL_Rect bounds;
        // A display whose bounds cannot be read is left out; with none left, the answer is false.
        if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back(bounds);
    }
    return PlaceIsOnADisplay(rect, displays.data(), static_cast<int>(displays.size()));
}

WindowPlacement CurrentWindowPlacement(SDL_Window* window, const WindowPlacement& previous) {
    WindowPlacement p = previous;
    const Uint32 flags = SDL_GetWindowFlags(window);
    p.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    p.fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 || (flags & SDL_WINDOW_FULLSCREEN) != 0;
    // A minimised window also keeps the previous rectangle, though its flags are still updated.
    if (!p.maximised && !p.fullScreen && !(flags & SDL_WINDOW_MINIMIZED)) {
        SDL_GetWindowPosition(window, &p.normal.x, &p.normal.y);
        SDL_GetWindowSize(window, &p.normal.w, &p.normal.h);
    }
    return p;
}

}  // namespace engine::sdl
