// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/cpu_raster.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// round(a * b / 255) for a, b in 0 .. 255, as a unorm8 multiply rounds.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// round((s * a + d * (255 - a)) / 255).
inline uint32_t Mix255(uint32_t s, uint32_t d, uint32_t a) {
    const uint32_t t = s * a + d * (255 - a) + 128;
    return (t + (t >> 8)) >> 8;
}

// The tinted texel `texel` (ARGB) laid on `dst` as the quad's blend mode lays it.
inline uint32_t Shade(uint32_t texel, SDL_Color tint, bool blend, uint32_t dst) {
    const uint32_t a = Mul255(texel >> 24, tint.a);
    const uint32_t r = Mul255((texel >> 16) & 0xFF, tint.r);
    const uint32_t g = Mul255((texel >> 8) & 0xFF, tint.g);
    const uint32_t b = Mul255(texel & 0xFF, tint.b);
    if (!blend) return (a << 24) | (r << 16) | (g << 8) | b;
    if (a == 0) return dst;
    const uint32_t outA = a + Mul255(dst >> 24, 255 - a);
    return (outA << 24) | (Mix255(r, (dst >> 16) & 0xFF, a) << 16) |
           (Mix255(g, (dst >> 8) & 0xFF, a) << 8) | Mix255(b, dst & 0xFF, a);
}

// Weighted mean of two ARGB texels, the weight of `b` in 0 .. 256, per channel, kept
// with 8 more bits (0 .. 255 * 256) for the second pass.
struct Wide {
    uint32_t c[4];
};
inline Wide Lerp(uint32_t a, uint32_t b, uint32_t w) {
    Wide out;
    for (int k = 0; k < 4; ++k) {
        const uint32_t ca = (a >> (8 * k)) & 0xFF, cb = (b >> (8 * k)) & 0xFF;
        out.c[k] = ca * (256 - w) + cb * w;
    }
    return out;
}
inline uint32_t Lerp(const Wide& top, const Wide& bottom, uint32_t w) {
    uint32_t out = 0;
    for (int k = 0; k < 4; ++k)
        out |= ((top.c[k] * (256 - w) + bottom.c[k] * w + 32768) >> 16) << (8 * k);
    return out;
}

// Bilinear texel at texel coordinates in 16.16 fixed point (texel centres at .5 removed:
// the coordinate of a texel's centre is its index), edges clamped.
inline uint32_t Bilinear(const PixelSource& src, long long s, long long t) {
    const long long xs = s >> 16, ys = t >> 16;
    const uint32_t wx = uint32_t(((s & 0xFFFF) + 128) >> 8), wy = uint32_t(((t & 0xFFFF) + 128) >> 8);
    const int x0 = int(std::clamp<long long>(xs, 0, src.width - 1));
    const int x1 = int(std::clamp<long long>(xs + 1, 0, src.width - 1));
    const int y0 = int(std::clamp<long long>(ys, 0, src.height - 1));
    const int y1 = int(std::clamp<long long>(ys + 1, 0, src.height - 1));
    const uint32_t* r0 = src.pixels + size_t(y0) * size_t(src.pitch);
    const uint32_t* r1 = src.pixels + size_t(y1) * size_t(src.pitch);
    return Lerp(Lerp(r0[x0], r0[x1], wx), Lerp(r1[x0], r1[x1], wx), wy);
}

constexpr double kFixed = 65536.0;

// The quad as a map from a pixel centre (cx, cy) to its place (a, b) in the unit square
// (a along the top edge, b down the left edge) and its texel coordinates.
struct QuadMap {
    double ox = 0, oy = 0;    // the top-left corner
    double ax = 0, ay = 0;    // a = ax * (cx - ox) + ay * (cy - oy)
    double bx = 0, by = 0;    // b likewise
    double su = 0, sv = 0;    // texel s = s0 + su * a;  t = t0 + sv * b
    double s0 = 0, t0 = 0;

    double A(double cx, double cy) const { return ax * (cx - ox) + ay * (cy - oy); }
    double B(double cx, double cy) const { return bx * (cx - ox) + by * (cy - oy); }
    bool Inside(int x, double cy) const {
        const double a = A(x + 0.5, cy), b = B(x + 0.5, cy);
        return a >= 0 && a < 1 && b >= 0 && b < 1;
    }
};

}  // namespace

void RasterQuad(const PixelTarget& target, const PixelRect& clip, const PixelSource* source,
                const QuadCorners& c, const QuadUv& uv, SDL_Color color) {
    const PixelRect area = Intersect(clip, {0, 0, target.width, target.height});
    if (area.Empty() || !target.pixels) return;
    const double ex = double(c.topRight.x) - c.topLeft.x, ey = double(c.topRight.y) - c.topLeft.y;
    const double fx = double(c.bottomLeft.x) - c.topLeft.x, fy = double(c.bottomLeft.y) - c.topLeft.y;
    const double det = ex * fy - ey * fx;
    if (!std::isfinite(det) || std::fabs(det) < 1e-9) return;
    QuadMap m;
    m.ox = c.topLeft.x;
    m.oy = c.topLeft.y;
    m.ax = fy / det;
    m.ay = -fx / det;
    m.bx = -ey / det;
    m.by = ex / det;
    const double w = source ? source->width : 1, h = source ? source->height : 1;
    const bool linear = source && source->linear;
    // Texel coordinates with the centre of texel i at i (linear) or spanning [i, i + 1).
    const double centre = linear ? 0.5 : 0.0;
    m.s0 = double(uv.u0) * w - centre;
    m.t0 = double(uv.v0) * h - centre;
    m.su = (double(uv.u1) - uv.u0) * w;
    m.sv = (double(uv.v1) - uv.v0) * h;

    const float minY = std::min({c.topLeft.y, c.topRight.y, c.bottomRight.y, c.bottomLeft.y});
    const float maxY = std::max({c.topLeft.y, c.topRight.y, c.bottomRight.y, c.bottomLeft.y});
    const float minX = std::min({c.topLeft.x, c.topRight.x, c.bottomRight.x, c.bottomLeft.x});
    const float maxX = std::max({c.topLeft.x, c.topRight.x, c.bottomRight.x, c.bottomLeft.x});
    const int y0 = std::max(area.y0, int(std::floor(minY)) - 1);
    const int y1 = std::min(area.y1, int(std::ceil(maxY)) + 1);
    const int left = int(std::floor(minX)) - 1, right = int(std::ceil(maxX)) + 1;
    const int x0 = std::max(area.x0, left), x1 = std::min(area.x1, right);
    if (y0 >= y1 || x0 >= x1) return;

    // Per pixel along a row: da/dx and db/dx; texel steps ds/dx, dt/dx.
    const double dsdx = m.su * m.ax, dtdx = m.sv * m.bx;
    // An upright quad drawn texel for texel along its rows (a card at rest or sliding):
    // a row's weights are the same at every pixel. Checked against the quad's own width,
    // not the clip's, so that one quad always takes one path.
    const double span = std::max(1.0, double(right - left));
    const bool rowCopy = linear && std::fabs(dsdx - 1.0) * span < 1.0 / 1024 &&
                         std::fabs(dtdx) * span < 1.0 / 1024;
    const bool blend = !source || source->blend;
    const uint32_t plain = 0xFFFFFFFFu;

    for (int y = y0; y < y1; ++y) {
        const double cy = y + 0.5;
        // The row's span: trimmed from the bounding columns to the pixels inside.
        int xs = x0, xe = x1;
        while (xs < xe && !m.Inside(xs, cy)) ++xs;
        while (xe > xs && !m.Inside(xe - 1, cy)) --xe;
        if (xs >= xe) continue;
        uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
        if (!source) {
            for (int x = xs; x < xe; ++x) row[x] = Shade(plain, color, true, row[x]);
            continue;
        }
        const PixelSource& src = *source;
        if (rowCopy) {
            // Texel coordinates at the quad's left column (not the span's), then one
            // texel per pixel.
            const double cxLeft = left + 0.5;
            const double s = m.s0 + m.su * m.A(cxLeft, cy);
            const double t = m.t0 + m.sv * m.B(cxLeft, cy);
            const long long sf = std::llround(s * kFixed), tf = std::llround(t * kFixed);
            const long long wxFixed = sf & 0xFFFF, wyFixed = tf & 0xFFFF;
            const uint32_t wx = uint32_t((wxFixed + 128) >> 8), wy = uint32_t((wyFixed + 128) >> 8);
            const long long baseX = (sf >> 16) - left;  // texel column of pixel x: baseX + x
            const long long ty = tf >> 16;
            const int r0 = int(std::clamp<long long>(ty, 0, src.height - 1));
            const int r1 = int(std::clamp<long long>(ty + 1, 0, src.height - 1));
            const uint32_t* top = src.pixels + size_t(r0) * size_t(src.pitch);
            const uint32_t* bottom = src.pixels + size_t(r1) * size_t(src.pitch);
            for (int x = xs; x < xe; ++x) {
                const long long tx = baseX + x;
                const int c0 = int(std::clamp<long long>(tx, 0, src.width - 1));
                uint32_t texel;
                if (wx == 0 && wy == 0) {
                    texel = top[c0];
                } else {
                    const int c1 = int(std::clamp<long long>(tx + 1, 0, src.width - 1));
                    texel = Lerp(Lerp(top[c0], top[c1], wx), Lerp(bottom[c0], bottom[c1], wx), wy);
                }
                row[x] = Shade(texel, color, blend, row[x]);
            }
            continue;
        }
        for (int x = xs; x < xe; ++x) {
            const double cx = x + 0.5;
            const double s = m.s0 + m.su * m.A(cx, cy), t = m.t0 + m.sv * m.B(cx, cy);
            uint32_t texel;
            if (linear) {
                texel = Bilinear(src, std::llround(s * kFixed), std::llround(t * kFixed));
            } else {
                const int tx = int(std::clamp(std::floor(s), 0.0, double(src.width - 1)));
                const int ty = int(std::clamp(std::floor(t), 0.0, double(src.height - 1)));
                texel = src.pixels[size_t(ty) * size_t(src.pitch) + size_t(tx)];
            }
            row[x] = Shade(texel, color, blend, row[x]);
        }
    }
}

}  // namespace engine::sdl
