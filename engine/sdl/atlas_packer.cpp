// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace engine::sdl {

PackResult PackShelves(const std::vector<PackRect>& sizes, int padding, int maxWidth,
                       int maxHeight) {
    PackResult r;
    r.places.resize(sizes.size());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].h != sizes[b].h) return sizes[a].h > sizes[b].h;
        return sizes[a].w > sizes[b].w;
    });

    int widest = 0;
    for (const auto& s : sizes) widest = std::max(widest, s.w + 2 * padding);
    // Narrow pages for small sets keep the texture small; never narrower than a picture.
    int area = 0;
    for (const auto& s : sizes) area += (s.w + 2 * padding) * (s.h + 2 * padding);
    int pageWidth = 256;
    while (pageWidth < maxWidth && (pageWidth < widest || pageWidth * pageWidth < area))
        pageWidth *= 2;
    pageWidth = std::min(pageWidth, maxWidth);
    if (widest > pageWidth) return r;

    int x = 0, y = 0, shelfHeight = 0;
    for (size_t i : order) {
        const int w = sizes[i].w + 2 * padding, h = sizes[i].h + 2 * padding;
        if (x + w > pageWidth) {
            y += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        r.places[i] = {x + padding, y + padding, sizes[i].w, sizes[i].h};
        x += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    const int used = y + shelfHeight;
    if (used > maxHeight) return r;
    // Only as tall as needed, to a multiple of 16 rows: non-power-of-two textures
    // are fine for SDL's renderers, and the rest of a power of two is memory lost.
    const int pageHeight = std::min((used + 15) / 16 * 16, maxHeight);
    r.fits = true;
    r.width = pageWidth;
    r.height = pageHeight;
    return r;
}

bool ShelfPage::Place(int w, int h, PackRect& place) {
    const int pw = w + 2 * pad_, ph = h + 2 * pad_;
    if (pw > width_ || ph > height_) return false;
    // The lowest shelf it fits on; a new shelf only when that one would be much
    // taller than the picture and there is room below.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (ph <= s.height && s.used + pw <= width_ && (!best || s.height < best->height)) best = &s;
    const bool roomBelow = bottom_ + ph <= height_;
    if (best && (best->height < ph * 2 || !roomBelow)) {
        place = {best->used + pad_, best->y + pad_, w, h};
        best->used += pw;
        return true;
    }
    if (!roomBelow) return false;
    shelves_.push_back({bottom_, ph, pw});
    place = {pad_, bottom_ + pad_, w, h};
    bottom_ += ph;
    return true;
}

}  // namespace engine::sdl
