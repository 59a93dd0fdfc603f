// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/draw_item.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::sdl {

namespace {
// The fields that decide the pixels, packed without padding for comparing and hashing.
struct PaintKey {
    SDL_Texture* texture;
    float xy[8];
    float uv[4];
    uint8_t rgba[4];
};

PaintKey KeyOf(const DrawItem& d) {
    PaintKey k{};
    k.texture = d.texture;
    const SDL_FPoint* p[4] = {&d.corners.topLeft, &d.corners.topRight, &d.corners.bottomRight,
                              &d.corners.bottomLeft};
    for (int i = 0; i < 4; ++i) {
        k.xy[2 * i] = p[i]->x;
        k.xy[2 * i + 1] = p[i]->y;
    }
    k.uv[0] = d.uv.u0;
    k.uv[1] = d.uv.v0;
    k.uv[2] = d.uv.u1;
    k.uv[3] = d.uv.v1;
    k.rgba[0] = d.color.r;
    k.rgba[1] = d.color.g;
    k.rgba[2] = d.color.b;
    k.rgba[3] = d.color.a;
    return k;
}

// Pixels a corner may be off the place the other three give it and count as there.
constexpr float kCornerSlack = 0.01f;

// The pixels whose centres lie in [minX, maxX] x [minY, maxY], less one more off each
// side; empty for a box far off (or NaN), whose ends would not convert to int.
PixelRect PixelsInside(float minX, float minY, float maxX, float maxY) {
    constexpr float kFar = 1e6f;
    if (!(minX > -kFar && maxX < kFar && minY > -kFar && maxY < kFar)) return {};
    // Pixel i has its centre at i + 0.5.
    const PixelRect r{int(std::ceil(minX - 0.5f)) + 1, int(std::ceil(minY - 0.5f)) + 1,
                      int(std::floor(maxX - 0.5f)), int(std::floor(maxY - 0.5f))};
    return r.Empty() ? PixelRect{} : r;
}
}  // namespace

bool DrawItem::SamePaint(const DrawItem& other) const {
    const PaintKey a = KeyOf(*this), b = KeyOf(other);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

uint64_t DrawItem::PaintHash() const {
    const PaintKey k = KeyOf(*this);
    // Eight bytes at a time (every frame hashes both frames' quads): a multiply and a
    // shift mix each word in; equal keys hash equal, which is all matching needs.
    static_assert(sizeof k % sizeof(uint64_t) == 0);
    uint64_t words[sizeof k / sizeof(uint64_t)];
    std::memcpy(words, &k, sizeof k);
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint64_t w : words) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return h;
}

QuadCorners UprightSquare(const QuadCorners& c) {
    const float ax = c.topRight.x - c.topLeft.x, ay = c.topRight.y - c.topLeft.y;
    const float bx = c.bottomLeft.x - c.topLeft.x, by = c.bottomLeft.y - c.topLeft.y;
    const float a = std::hypot(ax, ay), b = std::hypot(bx, by);
    // Slack for the float noise of turning: a thousandth of the side.
    const float slack = 1e-3f * std::max(a, b);
    const float dx = c.topRight.x + c.bottomLeft.x - c.topLeft.x - c.bottomRight.x;
    const float dy = c.topRight.y + c.bottomLeft.y - c.topLeft.y - c.bottomRight.y;
    const bool square = std::isfinite(a) && std::isfinite(b) && a > 0 && std::abs(a - b) <= slack &&
                        std::abs(ax * bx + ay * by) <= slack * a && std::hypot(dx, dy) <= slack;
    if (!square) return c;
    // On a grid of 1/256 pixel, so that the noise of a different angle gives the
    // same corners bit for bit (the frame then finds nothing changed).
    auto snap = [](float v) { return std::round(v * 256.f) / 256.f; };
    const float cx = snap((c.topLeft.x + c.topRight.x + c.bottomRight.x + c.bottomLeft.x) / 4);
    const float cy = snap((c.topLeft.y + c.topRight.y + c.bottomRight.y + c.bottomLeft.y) / 4);
    const float half = snap((a + b) / 2) / 2;
    return {{cx - half, cy - half}, {cx + half, cy - half}, {cx + half, cy + half}, {cx - half, cy + half}};
}

namespace {
// The corners' extent, false when one is not a finite number.
bool CornerExtent(const QuadCorners& c, float& x0, float& y0, float& x1, float& y1) {
    x0 = std::min(std::min(c.topLeft.x, c.topRight.x), std::min(c.bottomRight.x, c.bottomLeft.x));
    x1 = std::max(std::max(c.topLeft.x, c.topRight.x), std::max(c.bottomRight.x, c.bottomLeft.x));
    y0 = std::min(std::min(c.topLeft.y, c.topRight.y), std::min(c.bottomRight.y, c.bottomLeft.y));
    y1 = std::max(std::max(c.topLeft.y, c.topRight.y), std::max(c.bottomRight.y, c.bottomLeft.y));
    // min and max may pass a NaN over; a sum of the corners is not finite when one is not.
    return std::isfinite(c.topLeft.x + c.topRight.x + c.bottomRight.x + c.bottomLeft.x +
                         c.topLeft.y + c.topRight.y + c.bottomRight.y + c.bottomLeft.y);
}

PixelRect BoundsWithin(float x0, float y0, float x1, float y1, const PixelRect& clip) {
    // Far outside the clip the float may not fit an int: clamp before converting.
    auto at = [](float v, int lo, int hi) {
        return int(std::clamp(v, float(lo) - 2.f, float(hi) + 2.f));
    };
    PixelRect r{at(std::floor(x0), clip.x0, clip.x1) - 1, at(std::floor(y0), clip.y0, clip.y1) - 1,
                at(std::ceil(x1), clip.x0, clip.x1) + 1, at(std::ceil(y1), clip.y0, clip.y1) + 1};
    return Intersect(r, clip);
}
}  // namespace

PixelRect QuadBounds(const QuadCorners& c, const PixelRect& clip) {
    float x0, y0, x1, y1;
    if (!CornerExtent(c, x0, y0, x1, y1)) return clip;
    return BoundsWithin(x0, y0, x1, y1, clip);
}

void SetBounds(DrawItem& item, const PixelRect& area, const PixelRect& target) {
    float x0, y0, x1, y1;
    if (!CornerExtent(item.corners, x0, y0, x1, y1)) {
        item.bounds = area;
        item.spills = !Contains(area, target);
        return;
    }
    item.bounds = BoundsWithin(x0, y0, x1, y1, area);
    item.spills = !Contains(item.bounds, BoundsWithin(x0, y0, x1, y1, target));
}

PixelRect QuadPixelsOfTexturePart(const QuadCorners& c, const QuadUv& uv, float s0, float t0,
                                  float s1, float t1) {
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    // Nothing outside the quad's own coordinates is painted by it.
    s0 = std::max(s0, std::min(uv.u0, uv.u1));
    s1 = std::min(s1, std::max(uv.u0, uv.u1));
    t0 = std::max(t0, std::min(uv.v0, uv.v1));
    t1 = std::min(t1, std::max(uv.v0, uv.v1));
    if (du == 0 || dv == 0 || !(s1 > s0) || !(t1 > t0)) return {};
    const SDL_FPoint across{c.topRight.x - c.topLeft.x, c.topRight.y - c.topLeft.y};
    const SDL_FPoint down{c.bottomLeft.x - c.topLeft.x, c.bottomLeft.y - c.topLeft.y};
    // The quad is drawn as the affine map of its first three corners: the fourth must
    // be where that map puts it.
    const float bx = c.topLeft.x + across.x + down.x, by = c.topLeft.y + across.y + down.y;
    if (std::fabs(bx - c.bottomRight.x) > kCornerSlack || std::fabs(by - c.bottomRight.y) > kCornerSlack)
        return {};
    const float det = across.x * down.y - across.y * down.x;
    if (!(std::fabs(det) > 1e-6f)) return {};
    auto point = [&](float s, float t) {
        const float a = (s - uv.u0) / du, b = (t - uv.v0) / dv;
        return SDL_FPoint{c.topLeft.x + a * across.x + b * down.x,
                          c.topLeft.y + a * across.y + b * down.y};
    };
    // Upright or a quarter turned (most quads): the part's image is the box between two
    // of its corners, and every pixel of it samples the part.
    const bool upright = std::fabs(across.y) <= kCornerSlack && std::fabs(down.x) <= kCornerSlack;
    const bool quarter = std::fabs(across.x) <= kCornerSlack && std::fabs(down.y) <= kCornerSlack;
    if (upright || quarter) {
        const SDL_FPoint p = point(s0, t0), q = point(s1, t1);
        return PixelsInside(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x),
                            std::max(p.y, q.y));
    }
    const SDL_FPoint part[4] = {point(s0, t0), point(s1, t0), point(s1, t1), point(s0, t1)};
    // Turned by less than an eighth from an axis (a card of a fanned hand), the box
    // between the middle two of the corners' x's and of their y's lies inside the part;
    // where it may not (a shear, a turn near an eighth) is found below.
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = part[i].x;
        ys[i] = part[i].y;
    }
    std::sort(xs, xs + 4);
    std::sort(ys, ys + 4);
    const PixelRect r = PixelsInside(xs[1], ys[1], xs[2], ys[2]);
    return !r.Empty() && BoxSamplesTexturePart(c, uv, r, s0, t0, s1, t1) ? r : PixelRect{};
}

bool BoxSamplesTexturePart(const QuadCorners& c, const QuadUv& uv, const PixelRect& box, float s0,
                           float t0, float s1, float t1, float slack) {
    const float ax = c.topRight.x - c.topLeft.x, ay = c.topRight.y - c.topLeft.y;
    const float bx = c.bottomLeft.x - c.topLeft.x, by = c.bottomLeft.y - c.topLeft.y;
    const float det = ax * by - ay * bx;
    if (!(std::fabs(det) > 1e-6f)) return false;
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    const float slackU = slack * std::fabs(du), slackV = slack * std::fabs(dv);
    for (int k = 0; k < 4; ++k) {
        const float px = (k & 1 ? float(box.x1) - 0.5f : float(box.x0) + 0.5f) - c.topLeft.x;
        const float py = (k & 2 ? float(box.y1) - 0.5f : float(box.y0) + 0.5f) - c.topLeft.y;
        const float a = (px * by - py * bx) / det, b = (ax * py - ay * px) / det;
        const float u = uv.u0 + a * du, v = uv.v0 + b * dv;
        if (!(a >= 0 && a <= 1 && b >= 0 && b <= 1 && u >= s0 - slackU && u <= s1 + slackU &&
              v >= t0 - slackV && v <= t1 + slackV))
            return false;
    }
    return true;
}

}  // namespace engine::sdl
