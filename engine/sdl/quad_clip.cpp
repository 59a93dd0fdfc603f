// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/quad_clip.h"

#include <cmath>

namespace engine::sdl {

namespace {

// Cuts a textured parallelogram to a pixel rectangle and appends what is left as triangles. The
// corners, carrying their texture coordinates, go through four passes (left, right, top, bottom),
// each reading the polygon the one before wrote. The passes alternate between two arrays, so the
// result ends in the first one.
struct Point {
    float x, y, u, v;
};

// One pass of Sutherland-Hodgman: keeps what lies on the inside of one edge.
template <typename Inside, typename Cut>
int ClipEdge(const Point* in, int n, Point* out, Inside inside, Cut cut) {
    // Points keep their order round the polygon, and an edge that crosses the border adds its
    // crossing point. `out` must be a different array from `in`, which is still being read.
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Point& a = in[i];
        const Point& b = in[(i + 1) % n];
        const bool ia = inside(a), ib = inside(b);
        if (ia) out[m++] = a;
        if (ia != ib) out[m++] = cut(a, b);
    }
    return m;
}

Point Lerp(const Point& a, const Point& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t,
            a.v + (b.v - a.v) * t};
}

}  // namespace

bool AppendClippedQuad(const QuadCorners& c, const QuadUv& uv, SDL_Color color,
                       const PixelRect& rect, std::vector<SDL_Vertex>& vertices,
                       std::vector<int>& indices) {
    const float ax = c.topRight.x - c.topLeft.x, ay = c.topRight.y - c.topLeft.y;
    const float dx = c.bottomLeft.x - c.topLeft.x, dy = c.bottomLeft.y - c.topLeft.y;
    // The tolerance grows with the quad, because float rounding does: an upright 100 x 100 quad
    // may be off by 0.201 pixels.
    const float slack = 1e-3f * (std::fabs(ax) + std::fabs(ay) + std::fabs(dx) + std::fabs(dy)) +
                        1e-3f;
    if (std::fabs(c.topLeft.x + ax + dx - c.bottomRight.x) > slack ||
        std::fabs(c.topLeft.y + ay + dy - c.bottomRight.y) > slack)
        return false;
    // True means the quad was dealt with, even when nothing of it shows; false is kept for quads
    // that are no parallelogram.
    if (rect.Empty()) return true;

    Point a[8] = {{c.topLeft.x, c.topLeft.y, uv.u0, uv.v0},
                  {c.topRight.x, c.topRight.y, uv.u1, uv.v0},
                  {c.bottomRight.x, c.bottomRight.y, uv.u1, uv.v1},
                  {c.bottomLeft.x, c.bottomLeft.y, uv.u0, uv.v1}};
    // Eight places are enough: a convex polygon gains at most one point per cut, so 4 corners and
    // 4 cuts make 8.
    Point b[8];
    int n = 4;
    const float x0 = float(rect.x0), x1 = float(rect.x1), y0 = float(rect.y0),
                y1 = float(rect.y1);
    auto atX = [](float x) {
        return [x](const Point& p, const Point& q) {
            // ClipEdge cuts only between a point inside and one outside, so q.x - p.x is not zero
            // here.
            Point r = Lerp(p, q, (x - p.x) / (q.x - p.x));
            r.x = x;  // exactly on the pixel edge
            return r;
        };
    };
    auto atY = [](float y) {
        return [y](const Point& p, const Point& q) {
            Point r = Lerp(p, q, (y - p.y) / (q.y - p.y));
            r.y = y;
            return r;
        };
    };
    n = ClipEdge(a, n, b, [&](const Point& p) { return p.x >= x0; }, atX(x0));
    n = ClipEdge(b, n, a, [&](const Point& p) { return p.x <= x1; }, atX(x1));
    n = ClipEdge(a, n, b, [&](const Point& p) { return p.y >= y0; }, atY(y0));
    n = ClipEdge(b, n, a, [&](const Point& p) { return p.y <= y1; }, atY(y1));
    if (n < 3) return true;
    const int base = int(vertices.size());
    for (int i = 0; i < n; ++i) vertices.push_back({{a[i].x, a[i].y}, color, {a[i].u, a[i].v}});
    // The clipped shape is convex, so a fan from its first point covers it: 5 points give 0-1-2,
    // 0-2-3 and 0-3-4, each shifted by `base` past the vertices already there.
    for (int i = 1; i + 1 < n; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
    return true;
}

}  // namespace engine::sdl
