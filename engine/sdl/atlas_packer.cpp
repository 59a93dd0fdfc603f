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

SkylinePage::SkylinePage(int width, int height, int padding)
    : width_(width), height_(height), pad_(padding), skyline_{{0, 0, width}} {}

bool SkylinePage::Place(int w, int h, PackRect& place) {
    const int pw = w + 2 * pad_, ph = h + 2 * pad_;
    if (pw > width_ || ph > height_) return false;
    // Each span's left edge is a candidate: the picture rests on the highest span
    // under it.
    int bestTop = 0, bestX = -1;
    for (size_t i = 0; i < skyline_.size() && skyline_[i].x + pw <= width_; ++i) {
        int top = 0;
        for (size_t j = i; j < skyline_.size() && skyline_[j].x < skyline_[i].x + pw; ++j)
            top = std::max(top, skyline_[j].y);
        if (top + ph > height_) continue;
        if (bestX < 0 || top < bestTop) {
            bestTop = top;
            bestX = skyline_[i].x;
        }
    }
    if (bestX < 0) return false;
    // The spans under it give way to one at its bottom edge; equal neighbours merge.
    std::vector<Span> next;
    next.reserve(skyline_.size() + 2);
    const int x0 = bestX, x1 = bestX + pw;
    bool added = false;
    auto push = [&next](Span s) {
        if (!next.empty() && next.back().y == s.y) next.back().width += s.width;
        else next.push_back(s);
    };
    for (const Span& s : skyline_) {
        const int end = s.x + s.width;
        if (end <= x0 || s.x >= x1) {
            if (s.x >= x1 && !added) push({x0, bestTop + ph, pw}), added = true;
            push(s);
            continue;
        }
        if (s.x < x0) push({s.x, s.y, x0 - s.x});
        if (!added) push({x0, bestTop + ph, pw}), added = true;
        if (end > x1) push({x1, s.y, end - x1});
    }
    if (!added) push({x0, bestTop + ph, pw});
    skyline_ = std::move(next);
    place = {x0 + pad_, bestTop + pad_, w, h};
    return true;
}

}  // namespace engine::sdl
