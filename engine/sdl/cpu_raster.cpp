// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/cpu_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace engine::sdl {

// Every function of the pixel loops is inlined into its drawing, so that the wide form
// is compiled for the instructions it is chosen for.
#define QUORVEL_PIXELS [[gnu::always_inline]] inline
// Their wide vectors go by value only between functions inlined into one another, so
// the calling convention for them (which AVX changes) is never used.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Two 8-bit channels in the low bytes of a 32-bit word's halves (mask 0x00FF00FF) go
// through one multiply: every lane's product stays below 65536.
constexpr uint32_t kLanes = 0x00FF00FFu;

// round(lanes * k / 255) in both lanes, k in 0 .. 255: unorm8 multiplies.
inline uint32_t MulLanes(uint32_t lanes, uint32_t k) {
    const uint32_t t = lanes * k + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// round((s * a + d * (255 - a)) / 255) in both lanes.
inline uint32_t MixLanes(uint32_t s, uint32_t d, uint32_t a) {
    const uint32_t t = s * a + d * (255 - a) + 0x00800080u;
    return ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
}

// round(a * b / 255) for a, b in 0 .. 255.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
    const uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// A tint that changes nothing.
inline bool Untinted(SDL_Color c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

// The texel times the tint, each channel rounded.
inline uint32_t Tinted(uint32_t texel, SDL_Color tint) {
    const uint32_t a = Mul255(texel >> 24, tint.a);
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) return (texel & 0x00FFFFFFu) | (a << 24);
    if (tint.r == tint.g && tint.g == tint.b) {
        const uint32_t rb = MulLanes(texel & kLanes, tint.r), g = Mul255((texel >> 8) & 0xFF, tint.g);
        return (a << 24) | rb | (g << 8);
    }
    return (a << 24) | (Mul255((texel >> 16) & 0xFF, tint.r) << 16) |
           (Mul255((texel >> 8) & 0xFF, tint.g) << 8) | Mul255(texel & 0xFF, tint.b);
}

// The tinted texel laid on `dst` as the quad's blend mode lays it: blended, the alpha
// becomes a + dstA * (255 - a) / 255, which is the colour's mix with 255 for a source.
inline uint32_t Shade(uint32_t texel, SDL_Color tint, bool blend, uint32_t dst) {
    const uint32_t src = Tinted(texel, tint);
    if (!blend) return src;
    const uint32_t a = src >> 24;
    if (a == 255) return src;
    if (a == 0) return dst;
    const uint32_t rb = MixLanes(src & kLanes, dst & kLanes, a);
    const uint32_t ag = MixLanes(0x00FF0000u | ((src >> 8) & 0xFF), (dst >> 8) & kLanes, a);
    return rb | (ag << 8);
}

// Weighted mean of two ARGB texels, the weight of `b` in 0 .. 256, rounded.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t rb = (((a & kLanes) * (256 - w) + (b & kLanes) * w + 0x00800080u) >> 8) & kLanes;
    const uint32_t ag = ((((a >> 8) & kLanes) * (256 - w) + ((b >> 8) & kLanes) * w + 0x00800080u) >> 8) & kLanes;
    return rb | (ag << 8);
}

// Bilinear texel at texel coordinates in 16.16 fixed point (the coordinate of a texel's
// centre is its index), edges clamped.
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

// std::llround (halves away from zero) without a library call: every row takes two.
inline long long RoundToFixed(double v) {
    if (!(std::fabs(v) < 0x1p62)) return std::llround(v);
    const long long whole = static_cast<long long>(v);  // towards zero
    const double part = v - double(whole);               // exact
    return part >= 0.5 ? whole + 1 : part <= -0.5 ? whole - 1 : whole;
}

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
    // The texel coordinates of a pixel centre.
    double S(double cx, double cy) const { return s0 + su * A(cx, cy); }
    double T(double cx, double cy) const { return t0 + sv * B(cx, cy); }
    bool Inside(int x, double cy) const {
        const double a = A(x + 0.5, cy), b = B(x + 0.5, cy);
        return a >= 0 && a < 1 && b >= 0 && b < 1;
    }
    // The pixels of row cy within [x0, x1) whose centres lie inside (a and b grow or
    // fall steadily along a row, so they are one run). The run's ends are solved for
    // and then settled by Inside two pixels either side: a turned quad's rows are
    // much shorter than its bounding columns, and walking those would cost more than
    // drawing the row.
    void RowSpan(double cy, int x0, int x1, int& xs, int& xe) const {
        double lo = x0, hi = x1;
        auto within = [&](double slope, double at) {
            // slope * (px - ox) + at in [0, 1) for pixel centres px = x + 0.5.
            if (slope == 0) {
                if (!(at >= 0 && at < 1)) hi = lo - 1;
                return;
            }
            double from = ox + (0 - at) / slope - 0.5, to = ox + (1 - at) / slope - 0.5;
            if (slope < 0) std::swap(from, to);
            lo = std::max(lo, std::floor(from) - 2);
            hi = std::min(hi, std::ceil(to) + 2);
        };
        within(ax, ay * (cy - oy));
        within(bx, by * (cy - oy));
        xs = x0;
        xe = x0;
        if (!(lo <= hi)) return;  // no pixel of the row (or a coordinate not a number: none either)
        xs = int(lo);
        xe = int(hi);
        while (xs < xe && !Inside(xs, cy)) ++xs;
        while (xe > xs && !Inside(xe - 1, cy)) --xe;
    }
};

// A quad drawn into a damaged rectangle is a few dozen short rows, each reading texels
// and pixels no earlier row read: mostly out of the caches, and too short for the
// processor to see a stream in them. The texels and pixels of the row this many rows
// on are asked for while this one is drawn.
constexpr int kRowsAhead = 2;
constexpr size_t kLineBytes = 64;

void PrefetchSpan(const uint32_t* from, long long count) {
    const char* at = reinterpret_cast<const char*>(from);
    const char* end = at + count * static_cast<long long>(sizeof(uint32_t));
    for (; at < end; at += kLineBytes) __builtin_prefetch(at);
    __builtin_prefetch(end - 1);
}

// The quad's corners in a target's own pixels: the window's, less the target's origin
// (exact in double precision, so a part of the window computes what the window does).
struct Corners {
    double x[4], y[4];  // top-left, top-right, bottom-right, bottom-left
    Corners(const QuadCorners& c, double ox, double oy)
        : x{c.topLeft.x - ox, c.topRight.x - ox, c.bottomRight.x - ox, c.bottomLeft.x - ox},
          y{c.topLeft.y - oy, c.topRight.y - oy, c.bottomRight.y - oy, c.bottomLeft.y - oy} {}
    double MinX() const { return std::min({x[0], x[1], x[2], x[3]}); }
    double MaxX() const { return std::max({x[0], x[1], x[2], x[3]}); }
    double MinY() const { return std::min({y[0], y[1], y[2], y[3]}); }
    double MaxY() const { return std::max({y[0], y[1], y[2], y[3]}); }
};

// False for a quad without area (or with a corner not a number).
bool MapQuad(const Corners& c, QuadMap& m) {
    const double ex = c.x[1] - c.x[0], ey = c.y[1] - c.y[0];
    const double fx = c.x[3] - c.x[0], fy = c.y[3] - c.y[0];
    const double det = ex * fy - ey * fx;
    if (!std::isfinite(det) || std::fabs(det) < 1e-9) return false;
    m.ox = c.x[0];
    m.oy = c.y[0];
    m.ax = fy / det;
    m.ay = -fx / det;
    m.bx = -ey / det;
    m.by = ex / det;
    return true;
}

// Texel coordinates with the centre of texel i at i (linear) or spanning [i, i + 1).
void MapTexels(const PixelSource* source, const QuadUv& uv, QuadMap& m) {
    const double w = source ? source->width : 1, h = source ? source->height : 1;
    const double centre = source && source->linear ? 0.5 : 0.0;
    m.s0 = double(uv.u0) * w - centre;
    m.t0 = double(uv.v0) * h - centre;
    m.su = (double(uv.u1) - uv.u0) * w;
    m.sv = (double(uv.v1) - uv.v0) * h;
}

// What row `cy` of an upright quad reads, its pixels xs .. xe and the two texture rows
// they sample, asked for ahead (the row's own span stands in for its neighbour's).
void PrefetchRowAhead(const PixelSource& src, const QuadMap& m, const uint32_t* row, int xs, int xe,
                      double cy) {
    PrefetchSpan(row + xs, xe - xs);
    const double sa = m.S(xs + 0.5, cy), sb = m.S(xe - 0.5, cy), t = m.T(xs + 0.5, cy);
    if (!std::isfinite(sa) || !std::isfinite(sb) || !std::isfinite(t)) return;
    const long long c0 = std::clamp<long long>((long long)std::floor(std::min(sa, sb)), 0, src.width - 1);
    const long long c1 = std::clamp<long long>((long long)std::floor(std::max(sa, sb)) + 2, c0 + 1, src.width);
    const long long r0 = std::clamp<long long>((long long)std::floor(t), 0, src.height - 1);
    const long long r1 = std::min<long long>(r0 + 1, src.height - 1);
    PrefetchSpan(src.pixels + size_t(r0) * size_t(src.pitch) + size_t(c0), c1 - c0);
    if (r1 != r0) PrefetchSpan(src.pixels + size_t(r1) * size_t(src.pitch) + size_t(c0), c1 - c0);
}

// The columns and rows RasterQuad walks: a pixel of margin round the corners.
int LeftColumn(const Corners& c) { return int(std::floor(c.MinX())) - 1; }
int RightColumn(const Corners& c) { return int(std::ceil(c.MaxX())) + 1; }
int TopRow(const Corners& c) { return int(std::floor(c.MinY())) - 1; }
int BottomRow(const Corners& c) { return int(std::ceil(c.MaxY())) + 1; }

// Checked against the quad's own width, not the clip's, so that one quad always takes
// one path.
bool TexelForTexel(const QuadMap& m, const Corners& c) {
    const double dsdx = m.su * m.ax, dtdx = m.sv * m.bx;
    const double span = std::max(1.0, double(RightColumn(c) - LeftColumn(c)));
    return std::fabs(dsdx - 1.0) * span < 1.0 / 1024 && std::fabs(dtdx) * span < 1.0 / 1024;
}

// An untinted copy of opaque texels, or of any texels where they replace the pixel.
bool PlainCopy(const PixelSource& src, SDL_Color tint) {
    return Untinted(tint) && (src.opaque || !src.blend);
}

// kVector pixels at once, a 16-bit lane per channel (GCC's vector extensions: SSE2 or
// AVX2 on x86-64, NEON on ARM). Each computes what the one-pixel form above computes,
// bit for bit: every product and sum stays below 65536. PixelVectors holds the lanes
// and the pixels' 8-bit channels as they are in memory (spelt out for each width: GCC
// takes no vector size that depends on a template parameter).
template <int kVector>
struct PixelVectors;
template <>
struct PixelVectors<2> {
    typedef uint16_t Lanes __attribute__((vector_size(16)));
    typedef uint8_t Bytes __attribute__((vector_size(8)));
    typedef uint32_t Words __attribute__((vector_size(8)));
    typedef uint64_t Pairs __attribute__((vector_size(16)));
    typedef uint32_t PairWords __attribute__((vector_size(16)));
    QUORVEL_PIXELS static Words Lefts(PairWords p) { return __builtin_shufflevector(p, p, 0, 2); }
    QUORVEL_PIXELS static Words Rights(PairWords p) { return __builtin_shufflevector(p, p, 1, 3); }
};
template <>
struct PixelVectors<4> {
    typedef uint16_t Lanes __attribute__((vector_size(32)));
    typedef uint8_t Bytes __attribute__((vector_size(16)));
    typedef uint32_t Words __attribute__((vector_size(16)));
    typedef uint64_t Pairs __attribute__((vector_size(32)));
    typedef uint32_t PairWords __attribute__((vector_size(32)));
    QUORVEL_PIXELS static Words Lefts(PairWords p) { return __builtin_shufflevector(p, p, 0, 2, 4, 6); }
    QUORVEL_PIXELS static Words Rights(PairWords p) { return __builtin_shufflevector(p, p, 1, 3, 5, 7); }
};

template <int kVector>
struct Pixels {
    using Lanes16 = typename PixelVectors<kVector>::Lanes;
    using Bytes = typename PixelVectors<kVector>::Bytes;
    // Lane masks: every pixel's alpha lane, and every pixel's colour lanes.
    QUORVEL_PIXELS static Lanes16 AlphaLanes() {
        Lanes16 m;
        for (int i = 0; i < 4 * kVector; ++i) m[i] = uint16_t(i / 4 * 4 + 3);
        return m;
    }
    QUORVEL_PIXELS static Lanes16 ColourLanes() {
        Lanes16 m;
        for (int i = 0; i < 4 * kVector; ++i) m[i] = i % 4 == 3 ? 0 : 0xFFFF;
        return m;
    }

    QUORVEL_PIXELS static Lanes16 LoadPixels(const uint32_t* p) {
        Bytes b;
        std::memcpy(&b, p, sizeof b);
        return __builtin_convertvector(b, Lanes16);
    }
    QUORVEL_PIXELS static void StorePixels(uint32_t* p, Lanes16 v) {
        const Bytes b = __builtin_convertvector(v, Bytes);
        std::memcpy(p, &b, sizeof b);
    }
    QUORVEL_PIXELS static Lanes16 Splat(uint16_t v) { return Lanes16{} + v; }
    // Whether kVector packed pixels are all opaque, or all clear: looked at two pixels
    // in each 64 bits.
    struct Alphas {
        bool opaque, clear;
    };
    QUORVEL_PIXELS static Alphas AlphasOf(const void* packed) {
        constexpr uint64_t kPairAlphas = 0xFF000000FF000000ull;
        uint64_t halves[kVector / 2];
        std::memcpy(halves, packed, sizeof halves);
        uint64_t all = ~uint64_t{0}, any = 0;
        for (const uint64_t h : halves) {
            all &= h;
            any |= h;
        }
        return {(all & kPairAlphas) == kPairAlphas, (any & kPairAlphas) == 0};
    }

    // Gathered texels are put together in registers, never stored one by one and read
    // back as a vector: a wide read of several narrow writes waits for them to land.
    using Words = typename PixelVectors<kVector>::Words;
    using Pairs = typename PixelVectors<kVector>::Pairs;
    using PairWords = typename PixelVectors<kVector>::PairWords;
    // A texel and its right-hand neighbour, one 8-byte read.
    QUORVEL_PIXELS static uint64_t PairAt(const uint32_t* p) {
        uint64_t pair;
        std::memcpy(&pair, p, sizeof pair);
        return pair;
    }
    template <size_t... I>
    QUORVEL_PIXELS static Pairs PairsAt(const uint32_t* const (&at)[kVector], std::index_sequence<I...>) {
        return Pairs{PairAt(at[I])...};
    }
    QUORVEL_PIXELS static Pairs PairsAt(const uint32_t* const (&at)[kVector]) {
        return PairsAt(at, std::make_index_sequence<kVector>());
    }
    template <size_t... I>
    QUORVEL_PIXELS static Pairs WidenWeights(const uint16_t (&w)[kVector], std::index_sequence<I...>) {
        return Pairs{uint64_t(w[I])...};
    }
    // Each pixel's four lanes set to its own weight: the weight in every 16 bits of its
    // pixel's 64.
    QUORVEL_PIXELS static Lanes16 WeightLanes(const uint16_t (&w)[kVector]) {
        Pairs v = WidenWeights(w, std::make_index_sequence<kVector>());
        v |= v << 16;
        v |= v << 32;
        return reinterpret_cast<Lanes16>(v);
    }
    QUORVEL_PIXELS static Lanes16 Unpack(Words w) {
        return __builtin_convertvector(reinterpret_cast<Bytes>(w), Lanes16);
    }
    // Each pixel's two texels mixed by its weight (the left one's share is 256 - w).
    QUORVEL_PIXELS static Lanes16 MixPairs(Pairs pairs, Lanes16 w) {
        const PairWords words = reinterpret_cast<PairWords>(pairs);
        return LerpPixels(Unpack(PixelVectors<kVector>::Lefts(words)),
                          Unpack(PixelVectors<kVector>::Rights(words)), w);
    }
    // round(x / 255) for x up to 65025, as Mul255 and MixLanes round.
    QUORVEL_PIXELS static Lanes16 Div255(Lanes16 x) {
        const Lanes16 t = x + 128;
        return (t + (t >> 8)) >> 8;
    }
    QUORVEL_PIXELS static Lanes16 LerpPixels(Lanes16 a, Lanes16 b, Lanes16 w) {
        return (a * (256 - w) + b * w + 128) >> 8;
    }

    QUORVEL_PIXELS static Lanes16 TintLanes(SDL_Color c) {
        Lanes16 t;
        for (int i = 0; i < 4 * kVector; i += 4) {
            t[i] = c.b;
            t[i + 1] = c.g;
            t[i + 2] = c.r;
            t[i + 3] = c.a;
        }
        return t;
    }

    // Untinted texels all opaque or all clear are laid as they are, or not at all, as
    // the blend would lay them, without unpacking them: true when that was so.
    QUORVEL_PIXELS static bool LaidUntouched(uint32_t* out, const uint32_t* texels) {
        const Alphas alphas = AlphasOf(texels);
        if (alphas.opaque) std::memcpy(out, texels, sizeof(uint32_t) * kVector);
        return alphas.opaque || alphas.clear;
    }

    // Shade for kVector pixels at once: tints the texels and lays them on the pixels.
    struct PixelShader {
        Lanes16 tint;  // the tint's channels in each pixel's lanes (B, G, R, A in memory order)
        bool white;    // the tint changes nothing
        bool blend;

        QUORVEL_PIXELS PixelShader(SDL_Color c, bool blendMode)
            : tint(TintLanes(c)),
              white(Untinted(c)),
              blend(blendMode) {}

        QUORVEL_PIXELS void Lay(uint32_t* out, Lanes16 texel) const {
            const Lanes16 src = white ? texel : Div255(texel * tint);
            const Bytes packed = __builtin_convertvector(src, Bytes);
            // Opaque texels replace the pixels and clear ones leave them, as the blend
            // below would: most of a card is one or the other.
            const Alphas alphas = AlphasOf(&packed);
            if (!blend || alphas.opaque) {
                std::memcpy(out, &packed, sizeof packed);
                return;
            }
            if (alphas.clear) return;
            Blend(out, src);
        }
    };

    // Tinted texels blended over the pixels.
    QUORVEL_PIXELS static void Blend(uint32_t* out, Lanes16 src) {
        const Lanes16 alpha = __builtin_shuffle(src, AlphaLanes());
        const Lanes16 colour = ColourLanes();
        const Lanes16 opaque = (src & colour) | (~colour & 255);
        StorePixels(out, Div255(opaque * alpha + LoadPixels(out) * (255 - alpha)));
    }

    // A row along which the texture's rows stay the same (an upright quad scaled, or a
    // card sliding a fraction off its picture's size): each texel column the row meets is
    // mixed down once, its two texture rows by the row's weight, and then every pixel mixes
    // its two columns. Mixed columns first, rows after: the other order from the turned
    // quads' filtering, so the last bit may differ between the two; a quad always takes one
    // of them for every row, and so paints the same in a piece as whole. False (nothing
    // drawn) when the row meets many more columns than it has pixels: shrunk a lot, mixing
    // every column would cost more than filtering each pixel.
    QUORVEL_PIXELS static bool FilterLevelRow(const PixelSource& src, long long s, long long stepS, long long t,
                                              uint32_t* row, int xs, int xe, SDL_Color color,
                                              const PixelShader& shader, std::vector<uint32_t>& columns) {
        const int n = xe - xs;
        const long long sLast = s + stepS * (n - 1);
        const long long cLo = std::min(s, sLast) >> 16, cHi = (std::max(s, sLast) >> 16) + 1;
        const long long count = cHi - cLo + 1;
        if (count > 2LL * n + 2) return false;
        if (columns.size() < size_t(count) + 1) columns.resize(size_t(count) + 1);  // +1: pairs are read 8 bytes at a time
        const long long ys = t >> 16;
        const uint32_t wy = uint32_t(((t & 0xFFFF) + 128) >> 8);
        const uint32_t* r0 = src.pixels + size_t(std::clamp<long long>(ys, 0, src.height - 1)) * size_t(src.pitch);
        const uint32_t* r1 = src.pixels + size_t(std::clamp<long long>(ys + 1, 0, src.height - 1)) * size_t(src.pitch);
        uint32_t* v = columns.data();
        // The columns inside the texture two at a time; those past its edges clamped.
        const long long in0 = std::clamp<long long>(-cLo, 0, count);
        const long long in1 = std::clamp<long long>(src.width - cLo, in0, count);
        const Lanes16 wyLanes = Splat(uint16_t(wy));
        long long k = in0;
        for (; k + kVector <= in1; k += kVector)
            StorePixels(v + k, LerpPixels(LoadPixels(r0 + cLo + k), LoadPixels(r1 + cLo + k), wyLanes));
        for (; k < in1; ++k) v[k] = Lerp(r0[cLo + k], r1[cLo + k], wy);
        auto clamped = [&](long long j) {
            const int c = int(std::clamp<long long>(cLo + j, 0, src.width - 1));
            v[j] = Lerp(r0[c], r1[c], wy);
        };
        for (long long j = 0; j < in0; ++j) clamped(j);
        for (long long j = in1; j < count; ++j) clamped(j);
        v[count] = 0;
        int x = xs;
        for (; x + kVector <= xe; x += kVector) {
            // A pixel's two columns are neighbours.
            const uint32_t* at[kVector];
            uint16_t w[kVector];
            for (int i = 0; i < kVector; ++i, s += stepS) {
                at[i] = v + ((s >> 16) - cLo);
                w[i] = uint16_t(((s & 0xFFFF) + 128) >> 8);
            }
            shader.Lay(row + x, MixPairs(PairsAt(at), WeightLanes(w)));
        }
        for (; x < xe; ++x, s += stepS) {
            const long long c = (s >> 16) - cLo;
            const uint32_t texel = Lerp(v[c], v[c + 1], uint32_t(((s & 0xFFFF) + 128) >> 8));
            row[x] = Shade(texel, color, shader.blend, row[x]);
        }
        return true;
    }

    // What RasterQuad draws, kVector pixels at a time.
    QUORVEL_PIXELS static void Draw(const PixelTarget& target, const PixelRect& windowClip,
                                    const PixelSource* source, const QuadCorners& corners, const QuadUv& uv,
                                    SDL_Color color) {
        const PixelRect clip{windowClip.x0 - target.x0, windowClip.y0 - target.y0,
                             windowClip.x1 - target.x0, windowClip.y1 - target.y0};
        const PixelRect area = Intersect(clip, {0, 0, target.width, target.height});
        if (area.Empty() || !target.pixels) return;
        const Corners c(corners, target.x0, target.y0);
        QuadMap m;
        if (!MapQuad(c, m)) return;
        MapTexels(source, uv, m);
        const bool linear = source && source->linear;

        const int y0 = std::max(area.y0, TopRow(c)), y1 = std::min(area.y1, BottomRow(c));
        const int left = LeftColumn(c), right = RightColumn(c);
        const int x0 = std::max(area.x0, left), x1 = std::min(area.x1, right);
        if (y0 >= y1 || x0 >= x1) return;

        // Texel steps per pixel along a row.
        const double dsdx = m.su * m.ax, dtdx = m.sv * m.bx;
        // An upright quad drawn texel for texel along its rows (a card at rest or sliding, a
        // copy of the cache): a row's weights are the same at every pixel.
        const bool rowCopy = source && TexelForTexel(m, c);
        const bool blend = !source || source->blend;
        const bool plainCopy = source && PlainCopy(*source, color);
        // Fixed-point steps of the other quads; every row starts from the quad's own left
        // column, so a pixel's coordinates do not depend on where the clip starts.
        const long long stepS = RoundToFixed(dsdx * kFixed), stepT = RoundToFixed(dtdx * kFixed);
        const double cxLeft = left + 0.5;
        const uint32_t plain = Tinted(0xFFFFFFFFu, color);
        const PixelShader shader(color, blend);
        // Along an upright quad's rows the texture's rows stay the same: the rows a later
        // pixel row reads are known ahead.
        const bool rowsAhead = source && (rowCopy || stepT == 0);
        // The level rows' mixed columns (kept for the buffer's capacity).
        thread_local std::vector<uint32_t> columns;

        for (int y = y0; y < y1; ++y) {
            const double cy = y + 0.5;
            // The row's span: trimmed from the bounding columns to the pixels inside.
            int xs, xe;
            m.RowSpan(cy, x0, x1, xs, xe);
            if (xs >= xe) continue;
            uint32_t* row = target.pixels + size_t(y) * size_t(target.pitch);
            if (!source) {
                if (plain >> 24 == 255) {
                    std::fill(row + xs, row + xe, plain);
                    continue;
                }
                // The colour's share of every pixel is the same: only the pixel's is computed.
                const uint32_t a = plain >> 24, keep = 255 - a;
                const uint32_t rbShare = (plain & kLanes) * a + 0x00800080u;
                const uint32_t agShare = (0x00FF0000u | ((plain >> 8) & 0xFF)) * a + 0x00800080u;
                for (int x = xs; x < xe; ++x) {
                    const uint32_t d = row[x];
                    const uint32_t rb = rbShare + (d & kLanes) * keep;
                    const uint32_t ag = agShare + ((d >> 8) & kLanes) * keep;
                    row[x] = (((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes) |
                             ((((ag + ((ag >> 8) & kLanes)) >> 8) & kLanes) << 8);
                }
                continue;
            }
            const PixelSource& src = *source;
            if (rowsAhead && y + kRowsAhead < y1)
                PrefetchRowAhead(src, m, row + kRowsAhead * size_t(target.pitch), xs, xe, cy + kRowsAhead);
            const long long sf = RoundToFixed(m.S(cxLeft, cy) * kFixed);
            const long long tf = RoundToFixed(m.T(cxLeft, cy) * kFixed);
            if (rowCopy) {
                // One texel per pixel from the left column's coordinates.
                const uint32_t wx = linear ? uint32_t(((sf & 0xFFFF) + 128) >> 8) : 0;
                const uint32_t wy = linear ? uint32_t(((tf & 0xFFFF) + 128) >> 8) : 0;
                const long long baseX = (sf >> 16) - left;  // texel column of pixel x: baseX + x
                const long long ty = tf >> 16;
                const int r0 = int(std::clamp<long long>(ty, 0, src.height - 1));
                const int r1 = int(std::clamp<long long>(ty + 1, 0, src.height - 1));
                const uint32_t* top = src.pixels + size_t(r0) * size_t(src.pitch);
                const uint32_t* bottom = src.pixels + size_t(r1) * size_t(src.pitch);
                // Columns inside the texture need no clamping: most of a row.
                const int inX0 = int(std::clamp<long long>(-baseX, xs, xe));
                const int inX1 = int(std::clamp<long long>(src.width - 1 - baseX, inX0, xe));
                auto texelAt = [&](int x) {
                    const long long tx = baseX + x;
                    const int c0 = int(std::clamp<long long>(tx, 0, src.width - 1));
                    if (wx == 0 && wy == 0) return top[c0];
                    const int c1 = int(std::clamp<long long>(tx + 1, 0, src.width - 1));
                    return Lerp(Lerp(top[c0], top[c1], wx), Lerp(bottom[c0], bottom[c1], wx), wy);
                };
                for (int x = xs; x < inX0; ++x) row[x] = Shade(texelAt(x), color, blend, row[x]);
                const uint32_t* t0 = top + baseX;
                const uint32_t* b0 = bottom + baseX;
                int x = inX0;
                if (wx == 0 && wy == 0 && plainCopy) {
                    std::memcpy(row + x, t0 + x, sizeof(uint32_t) * size_t(std::max(0, inX1 - x)));
                    x = std::max(x, inX1);
                } else if (wx == 0 && wy == 0) {
                    for (; x + kVector <= inX1; x += kVector) {
                        if (!shader.white || !shader.blend)
                            shader.Lay(row + x, LoadPixels(t0 + x));
                        else if (!LaidUntouched(row + x, t0 + x))
                            Blend(row + x, LoadPixels(t0 + x));  // neither all opaque nor all clear
                    }
                    for (; x < inX1; ++x) row[x] = Shade(t0[x], color, blend, row[x]);
                } else {
                    const Lanes16 wxLanes = Splat(uint16_t(wx)), wyLanes = Splat(uint16_t(wy));
                    for (; x + kVector <= inX1; x += kVector) {
                        const Lanes16 texel = LerpPixels(LerpPixels(LoadPixels(t0 + x), LoadPixels(t0 + x + 1), wxLanes),
                                                    LerpPixels(LoadPixels(b0 + x), LoadPixels(b0 + x + 1), wxLanes), wyLanes);
                        shader.Lay(row + x, texel);
                    }
                    for (; x < inX1; ++x)
                        row[x] = Shade(Lerp(Lerp(t0[x], t0[x + 1], wx), Lerp(b0[x], b0[x + 1], wx), wy),
                                       color, blend, row[x]);
                }
                for (int x = inX1; x < xe; ++x) row[x] = Shade(texelAt(x), color, blend, row[x]);
                continue;
            }
            long long s = sf + stepS * (xs - left), t = tf + stepT * (xs - left);
            if (linear && stepT == 0 && FilterLevelRow(src, s, stepS, t, row, xs, xe, color, shader, columns))
                continue;
            int x = xs;
            if (linear) {
                // The pixels' texels gathered, then filtered and laid down together.
                for (; x + kVector <= xe; x += kVector) {
                    // Along the row the coordinates move linearly: where the first and the
                    // last pixel sample inside the texture, all do, and nothing is clamped.
                    const long long sEnd = s + stepS * (kVector - 1), tEnd = t + stepT * (kVector - 1);
                    if (std::min(s, sEnd) >= 0 && std::min(t, tEnd) >= 0 &&
                        (std::max(s, sEnd) >> 16) + 1 < src.width && (std::max(t, tEnd) >> 16) + 1 < src.height) {
                        const uint32_t* top[kVector];
                        const uint32_t* bottom[kVector];
                        uint16_t wxs[kVector], wys[kVector];
                        for (int i = 0; i < kVector; ++i, s += stepS, t += stepT) {
                            top[i] = src.pixels + size_t(t >> 16) * size_t(src.pitch) + size_t(s >> 16);
                            bottom[i] = top[i] + src.pitch;
                            wxs[i] = uint16_t(((s & 0xFFFF) + 128) >> 8);
                            wys[i] = uint16_t(((t & 0xFFFF) + 128) >> 8);
                        }
                        const Lanes16 wxLanes = WeightLanes(wxs);
                        shader.Lay(row + x, LerpPixels(MixPairs(PairsAt(top), wxLanes),
                                                       MixPairs(PairsAt(bottom), wxLanes), WeightLanes(wys)));
                        continue;
                    }
                    uint32_t corners[4][kVector];  // top-left, top-right, bottom-left, bottom-right
                    uint16_t wxs[kVector], wys[kVector];
                    for (int i = 0; i < kVector; ++i, s += stepS, t += stepT) {
                        const long long xs0 = s >> 16, ys0 = t >> 16;
                        wxs[i] = uint16_t(((s & 0xFFFF) + 128) >> 8);
                        wys[i] = uint16_t(((t & 0xFFFF) + 128) >> 8);
                        const int c0 = int(std::clamp<long long>(xs0, 0, src.width - 1));
                        const int c1 = int(std::clamp<long long>(xs0 + 1, 0, src.width - 1));
                        const uint32_t* r0 = src.pixels + size_t(std::clamp<long long>(ys0, 0, src.height - 1)) * size_t(src.pitch);
                        const uint32_t* r1 = src.pixels + size_t(std::clamp<long long>(ys0 + 1, 0, src.height - 1)) * size_t(src.pitch);
                        corners[0][i] = r0[c0];
                        corners[1][i] = r0[c1];
                        corners[2][i] = r1[c0];
                        corners[3][i] = r1[c1];
                    }
                    const Lanes16 wxLanes = WeightLanes(wxs), wyLanes = WeightLanes(wys);
                    const Lanes16 texel = LerpPixels(LerpPixels(LoadPixels(corners[0]), LoadPixels(corners[1]), wxLanes),
                                                LerpPixels(LoadPixels(corners[2]), LoadPixels(corners[3]), wxLanes), wyLanes);
                    shader.Lay(row + x, texel);
                }
            }
            for (; x < xe; ++x, s += stepS, t += stepT) {
                uint32_t texel;
                if (linear) {
                    texel = Bilinear(src, s, t);
                } else {
                    const int tx = int(std::clamp<long long>(s >> 16, 0, src.width - 1));
                    const int ty = int(std::clamp<long long>(t >> 16, 0, src.height - 1));
                    texel = src.pixels[size_t(ty) * size_t(src.pitch) + size_t(tx)];
                }
                row[x] = Shade(texel, color, blend, row[x]);
            }
        }
    }

};  // struct Pixels

}  // namespace

bool DrawnTexelForTexel(const PixelSource& source, const QuadCorners& corners, const QuadUv& uv) {
    const Corners c(corners, 0, 0);
    QuadMap m;
    if (!MapQuad(c, m)) return false;
    MapTexels(&source, uv, m);
    return TexelForTexel(m, c);
}

bool IsUpright(const QuadCorners& c) {
    return c.topRight.y == c.topLeft.y && c.bottomLeft.x == c.topLeft.x;
}

PixelRect QuadScanBox(const QuadCorners& corners) {
    const Corners c(corners, 0, 0);
    QuadMap m;
    if (!MapQuad(c, m)) return {};
    return {LeftColumn(c), TopRow(c), RightColumn(c), BottomRow(c)};
}

PixelRect UprightQuadPixels(const QuadCorners& corners) {
    const Corners c(corners, 0, 0);
    QuadMap m;
    if (!IsUpright(corners) || !MapQuad(c, m)) return {};
    // Upright, a pixel's place along the top edge depends on its column alone and its
    // place down the left edge on its row alone: RasterQuad's test, one axis at a time.
    // The pixels [first, last) of from .. to whose centre's place lies in [0, 1).
    auto inside = [](int from, int to, auto place, int& first, int& last) {
        first = last = 0;
        for (int i = from; i < to; ++i) {
            const double p = place(i + 0.5);
            if (p < 0 || p >= 1) continue;
            if (first == last) first = i;
            last = i + 1;
        }
        return first < last;
    };
    PixelRect r;
    const bool any =
        inside(LeftColumn(c), RightColumn(c), [&](double cx) { return m.A(cx, c.y[0]); }, r.x0, r.x1) &&
        inside(TopRow(c), BottomRow(c), [&](double cy) { return m.B(c.x[0], cy); }, r.y0, r.y1);
    return any ? r : PixelRect{};
}

namespace {
#if defined(__x86_64__) || defined(__i386__)
// Four pixels at a time in AVX2's 256-bit registers where the processor has them.
__attribute__((target("avx2"))) void RasterQuadWide(const PixelTarget& target, const PixelRect& clip,
                                                   const PixelSource* source, const QuadCorners& corners,
                                                   const QuadUv& uv, SDL_Color color) {
    Pixels<4>::Draw(target, clip, source, corners, uv, color);
}

bool WideSupported() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#else
bool WideSupported() { return false; }
#endif
}  // namespace

int RasterPixelsPerStep() { return WideSupported() ? 4 : 2; }

void RasterQuadPixelsPerStep([[maybe_unused]] int pixels, const PixelTarget& target, const PixelRect& clip,
                             const PixelSource* source, const QuadCorners& corners, const QuadUv& uv,
                             SDL_Color color) {
#if defined(__x86_64__) || defined(__i386__)
    if (pixels == 4 && WideSupported()) {
        RasterQuadWide(target, clip, source, corners, uv, color);
        return;
    }
#endif
    Pixels<2>::Draw(target, clip, source, corners, uv, color);
}

void RasterQuad(const PixelTarget& target, const PixelRect& clip, const PixelSource* source,
                const QuadCorners& corners, const QuadUv& uv, SDL_Color color) {
    RasterQuadPixelsPerStep(RasterPixelsPerStep(), target, clip, source, corners, uv, color);
}

}  // namespace engine::sdl

