// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangle of whole drawable pixels, half-open: columns x0 .. x1-1, rows y0 .. y1-1.
#include <SDL.h>

#include <algorithm>

namespace engine::sdl {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return Empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool operator==(const PixelRect&) const = default;
    SDL_Rect ToSdl() const { return {x0, y0, x1 - x0, y1 - y0}; }
};

inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
            std::min(a.y1, b.y1)};
}
// The smallest rectangle holding both (an empty one adds nothing).
inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
            std::max(a.y1, b.y1)};
}
inline bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return !Intersect(a, b).Empty();
}
// Whether every pixel of `inner` is in `outer` (an empty inner is in anything).
inline bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.Empty() || (inner.x0 >= outer.x0 && inner.y0 >= outer.y0 &&
                             inner.x1 <= outer.x1 && inner.y1 <= outer.y1);
}

}  // namespace engine::sdl
