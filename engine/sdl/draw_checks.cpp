// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/draw_checks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::sdl {

namespace {

// The pixels whose centres lie in the box around the corners: a superset of those
// the quad paints (a filtered texture adds nothing outside the geometry).
bool TouchedPixels(const QuadCorners& c, PixelRect& out) {
    const float xs[4] = {c.topLeft.x, c.topRight.x, c.bottomRight.x, c.bottomLeft.x};
    const float ys[4] = {c.topLeft.y, c.topRight.y, c.bottomRight.y, c.bottomLeft.y};
    constexpr float kFar = 1e7f;
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(xs[i]) < kFar && std::fabs(ys[i]) < kFar)) return false;
    const auto [x0, x1] = std::minmax_element(xs, xs + 4);
    const auto [y0, y1] = std::minmax_element(ys, ys + 4);
    // Pixel i has its centre at i + 0.5.
    out = {int(std::ceil(*x0 - 0.5f)), int(std::ceil(*y0 - 0.5f)), int(std::floor(*x1 - 0.5f)) + 1,
           int(std::floor(*y1 - 0.5f)) + 1};
    return true;
}

std::string Text(const PixelRect& r) {
    return "[" + std::to_string(r.x0) + "," + std::to_string(r.y0) + " .. " +
           std::to_string(r.x1) + "," + std::to_string(r.y1) + ")";
}

}  // namespace

int CheckDrawItems(const std::vector<DrawItem>& items, const PixelRect& target) {
    int faults = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        PixelRect touched;
        if (TouchedPixels(item.corners, touched)) {
            touched = Intersect(touched, target);
            // One that spills past the canvas is drawn cut to its bounds (frame_painter.h).
            if (!item.spills && !Contains(item.bounds, touched)) {
                ++faults;
                Log::Error(kDrawCheckError, "quad ", i, " touches ", Text(touched),
                           " outside its bounds ", Text(item.bounds));
            }
        }
        for (const PixelRect& s : item.solid) {
            if (s.Empty()) continue;
            if (!Contains(item.bounds, s)) {
                ++faults;
                Log::Error(kDrawCheckError, "quad ", i, ": opaque box ", Text(s),
                           " outside its bounds ", Text(item.bounds));
            }
            if (item.color.a != 255) {
                ++faults;
                Log::Error(kDrawCheckError, "quad ", i, ": opaque box ", Text(s),
                           " on a quad of alpha ", int(item.color.a));
            }
        }
    }
    return faults;
}

bool CheckOpaqueBoxMapping(const DrawItem& item, const PixelRect& box, float s0, float t0,
                           float s1, float t1, const std::string& what) {
    if (box.Empty()) return true;
    const QuadCorners& c = item.corners;
    const float ax = c.topRight.x - c.topLeft.x, ay = c.topRight.y - c.topLeft.y;
    const float bx = c.bottomLeft.x - c.topLeft.x, by = c.bottomLeft.y - c.topLeft.y;
    const float det = ax * by - ay * bx;
    const float du = item.uv.u1 - item.uv.u0, dv = item.uv.v1 - item.uv.v0;
    bool ok = std::fabs(det) > 1e-6f;
    // The texture coordinates at the centres of the box's corner pixels (the quad maps
    // a parallelogram; inside it, those four bound all the others).
    const float slackU = 1e-4f * std::fabs(du), slackV = 1e-4f * std::fabs(dv);
    for (int k = 0; ok && k < 4; ++k) {
        const float px = (k & 1 ? float(box.x1) - 0.5f : float(box.x0) + 0.5f) - c.topLeft.x;
        const float py = (k & 2 ? float(box.y1) - 0.5f : float(box.y0) + 0.5f) - c.topLeft.y;
        const float a = (px * by - py * bx) / det, b = (ax * py - ay * px) / det;
        const float u = item.uv.u0 + a * du, v = item.uv.v0 + b * dv;
        ok = a >= 0 && a <= 1 && b >= 0 && b <= 1 && u >= s0 - slackU && u <= s1 + slackU &&
             v >= t0 - slackV && v <= t1 + slackV;
    }
    if (!ok)
        Log::Error(kDrawCheckError, what, ": opaque box ", Text(box),
                   " samples its picture outside the opaque part");
    return ok;
}

bool CheckOpaquePixels(const PixelImage& image, const std::array<PixelBox, 2>& boxes,
                       const std::string& what) {
    for (const PixelBox& b : boxes) {
        if (b.Empty()) continue;
        bool ok = b.x >= 0 && b.y >= 0 && b.x + b.w <= image.width && b.y + b.h <= image.height;
        for (int y = b.y; ok && y < b.y + b.h; ++y)
            for (int x = b.x; ok && x < b.x + b.w; ++x) ok = Alpha(image.At(x, y)) == 255;
        if (!ok) {
            Log::Error(kDrawCheckError, what, ": a box taken as opaque holds pixels that are not");
            return false;
        }
    }
    return true;
}

}  // namespace engine::sdl
