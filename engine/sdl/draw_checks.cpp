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
    // The negated test below also catches NaN, which fails every comparison; neither NaN nor a
    // huge value would convert to int. On false, CheckDrawItems skips the bounds test for that
    // quad.
    constexpr float kFar = 1e7f;
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(xs[i]) < kFar && std::fabs(ys[i]) < kFar)) return false;
    // The resulting box is half-open: corners from x 10 to 12 give ceil(9.5) = 10 and floor(11.5)
    // + 1 = 12, so pixels 10 and 11.
    const auto [x0, x1] = std::minmax_element(xs, xs + 4);
    const auto [y0, y1] = std::minmax_element(ys, ys + 4);
    // Pixel i has its centre at i + 0.5.
    out = {int(std::ceil(*x0 - 0.5f)), int(std::ceil(*y0 - 0.5f)), int(std::floor(*x1 - 0.5f)) + 1,
           int(std::floor(*y1 - 0.5f)) + 1};
    return true;
}

// The closing parenthesis marks x1 and y1 as exclusive.
std::string Text(const PixelRect& r) {
    return "[" + std::to_string(r.x0) + "," + std::to_string(r.y0) + " .. " +
           std::to_string(r.x1) + "," + std::to_string(r.y1) + ")";
}

}  // namespace

int CheckDrawItems(const std::vector<DrawItem>& items, const PixelRect& target) {
    // Checking goes on after a fault, so one quad can add up to five: one for its bounds and two
    // for each of its two opaque boxes.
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
            // Only the tint's alpha is tested here; the texture's own opacity is the concern of
            // the two checks below.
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
    constexpr float kSlack = 1e-4f;  // of the quad's texture span: float noise
    // The slack scales with the span: a quad covering u from 0 to 0.5 may sample 0.00005 beyond s0
    // or s1.
    const bool ok = BoxSamplesTexturePart(item.corners, item.uv, box, s0, t0, s1, t1, kSlack);
    if (!ok)
        Log::Error(kDrawCheckError, what, ": opaque box ", Text(box),
                   " samples its picture outside the opaque part");
    return ok;
}

bool CheckOpaquePixels(const PixelImage& image, const std::array<PixelBox, 2>& boxes,
                       const std::string& what) {
    for (const PixelBox& b : boxes) {
        if (b.Empty()) continue;
        // The range test gates both loops through ok, so At is not called outside the image: a box
        // at x 60 of width 8 fails at once in an image 64 wide.
        bool ok = b.x >= 0 && b.y >= 0 && b.x + b.w <= image.width && b.y + b.h <= image.height;
        // The scan stops at the first pixel below full alpha; 254 already fails.
        for (int y = b.y; ok && y < b.y + b.h; ++y)
            for (int x = b.x; ok && x < b.x + b.w; ++x) ok = Alpha(image.At(x, y)) == 255;
        // Returning here limits a picture to one error line, even when both boxes are bad.
        if (!ok) {
            Log::Error(kDrawCheckError, what, ": a box taken as opaque holds pixels that are not");
            return false;
        }
    }
    return true;
}

}  // namespace engine::sdl
