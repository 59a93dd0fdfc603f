// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/occlusion.h"

namespace engine::sdl {

namespace {
// Up to four bands of `p` outside `c`: above, below, then left and right between them.
int Split(const PixelRect& p, const PixelRect& c, PixelRect out[4]) {
    // Needs p and c to overlap. With p {0, 0, 10, 10} and c {4, 4, 20, 6} it gives {0, 0, 10, 4},
    // {0, 6, 10, 10} and {0, 4, 4, 6}.
    int n = 0;
    if (c.y0 > p.y0) out[n++] = {p.x0, p.y0, p.x1, c.y0};
    if (c.y1 < p.y1) out[n++] = {p.x0, c.y1, p.x1, p.y1};
    // Only the rows both share, so that the side bands stay disjoint from those above and below.
    const int y0 = std::max(p.y0, c.y0), y1 = std::min(p.y1, c.y1);
    if (c.x0 > p.x0) out[n++] = {p.x0, y0, c.x0, y1};
    if (c.x1 < p.x1) out[n++] = {c.x1, y0, p.x1, y1};
    return n;
}
}  // namespace

void SubtractCover(std::vector<PixelRect>& pieces, const PixelRect& cover, size_t maxPieces) {
    if (cover.Empty()) return;
    // Counted before anything is built, so that going over maxPieces leaves the set as it was; a
    // piece wholly under the cover adds 0 and vanishes.
    size_t count = 0;
    bool touched = false;
    for (const PixelRect& p : pieces) {
        if (!Overlaps(p, cover)) {
            ++count;
            continue;
        }
        touched = true;
        PixelRect parts[4];
        count += size_t(Split(p, cover, parts));
    }
    if (!touched || count > maxPieces) return;
    std::vector<PixelRect> next;
    next.reserve(count);
    for (const PixelRect& p : pieces) {
        if (!Overlaps(p, cover)) {
            next.push_back(p);
            continue;
        }
        PixelRect parts[4];
        const int n = Split(p, cover, parts);
        next.insert(next.end(), parts, parts + n);
    }
    pieces.swap(next);
}

}  // namespace engine::sdl
