// SPDX-License-Identifier: GPL-3.0-or-later
// Quad geometry of the painter: touched pixels, opaque pixels, and cutting to a rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/sdl/draw_item.h"
#include "engine/sdl/pixel_image.h"
#include "engine/sdl/quad_clip.h"
#include "tests/sdl/raster_fixtures.h"

namespace {

using namespace engine::sdl;

const PixelRect kScreen{0, 0, 1280, 720};

QuadCorners Turned(float cx, float cy, float w, float h, float degrees) {
    const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
    auto at = [&](float x, float y) { return SDL_FPoint{cx + x * c - y * s, cy + x * s + y * c}; };
    return {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)};
}

TEST(QuadBounds, HoldsTheQuadWithAPixelOfMarginAndStaysOnTheClip) {
    const PixelRect b = QuadBounds({{10.5f, 20.25f}, {30, 20.25f}, {30, 40}, {10.5f, 40}}, kScreen);
    EXPECT_EQ(b, (PixelRect{9, 19, 31, 41}));
    const PixelRect edge = QuadBounds({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, kScreen);
    EXPECT_EQ(edge, (PixelRect{0, 0, 51, 51}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(QuadBounds({{nan, 0}, {1, 0}, {1, 1}, {0, 1}}, kScreen), kScreen);
}

TEST(UprightSquare, TurnsASquareUprightAboutItsCentreAndLeavesOtherQuads) {
    const QuadCorners upright{{90, 190}, {190, 190}, {190, 290}, {90, 290}};
    auto same = [](const QuadCorners& a, const QuadCorners& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    // Every angle, flipped too (corners in the other order): the same corners, bit
    // for bit, so a spinning round picture never counts as changed.
    for (float degrees : {0.f, 0.5f, 12.f, 45.f, 90.f, 137.f, 180.f, 271.f, 359.9f}) {
        EXPECT_TRUE(same(UprightSquare(Turned(140, 240, 100, 100, degrees)), upright)) << degrees;
        const QuadCorners t = Turned(140, 240, 100, 100, degrees);
        EXPECT_TRUE(same(UprightSquare({t.topRight, t.topLeft, t.bottomLeft, t.bottomRight}), upright))
            << degrees;
    }
    // Shown stretched, a round picture shows its angle: a rectangle, a rhombus and a
    // quad with a corner out of place stay as they are; so does one with a NaN.
    const QuadCorners rectangle = Turned(140, 240, 100, 60, 30);
    const QuadCorners rhombus{{100, 100}, {200, 100}, {250, 186.6f}, {150, 186.6f}};
    const QuadCorners bent{{90, 190}, {190, 190}, {195, 290}, {90, 290}};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QuadCorners broken{{nan, 190}, {190, 190}, {190, 290}, {90, 290}};
    for (const QuadCorners& q : {rectangle, rhombus, bent, broken}) {
        const QuadCorners r = UprightSquare(q);
        EXPECT_TRUE(same(r, q));
    }
}

// The texture coordinates the quad's affine map gives a screen point.
SDL_FPoint MapUv(const QuadCorners& c, const QuadUv& uv, float x, float y) {
    const float ax = c.topRight.x - c.topLeft.x, ay = c.topRight.y - c.topLeft.y;
    const float dx = c.bottomLeft.x - c.topLeft.x, dy = c.bottomLeft.y - c.topLeft.y;
    const float det = ax * dy - ay * dx, px = x - c.topLeft.x, py = y - c.topLeft.y;
    const float a = (px * dy - py * dx) / det, b = (ax * py - ay * px) / det;
    return {uv.u0 + a * (uv.u1 - uv.u0), uv.v0 + b * (uv.v1 - uv.v0)};
}

TEST(QuadPixelsOfTexturePart, MapsTheTexturePartOntoAnUprightOrQuarterTurnedQuad) {
    // 200 x 100 pixels showing texture x 0..2, y 0..1; its left half is opaque.
    const QuadCorners upright{{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    const QuadUv uv{0, 0, 2, 1};
    EXPECT_EQ(QuadPixelsOfTexturePart(upright, uv, 0, 0, 1, 1), (PixelRect{101, 101, 199, 199}));
    // A quarter turn: the texture's x runs down the screen.
    const QuadCorners quarter{{300, 100}, {300, 300}, {200, 300}, {200, 100}};
    EXPECT_EQ(QuadPixelsOfTexturePart(quarter, uv, 0, 0, 1, 1), (PixelRect{201, 101, 299, 199}));
    // Only within the quad's own coordinates.
    EXPECT_EQ(QuadPixelsOfTexturePart(upright, {0, 0, 0.5f, 1}, 0, 0, 1, 1),
              (PixelRect{101, 101, 299, 199}));
}

// Turned, the box must still hold only pixels whose centres sample the part, and for a
// card of a fanned hand most of the card's face; sheared too far there is no such box.
TEST(QuadPixelsOfTexturePart, FindsABoxInsideATurnedOrShearedPart) {
    struct Case {
        const char* what;
        QuadCorners corners;
        float least;  // share of the part's pixels the box holds at least
        bool none;    // there is no box
    };
    const Case cases[] = {
        {"a card turned 7 degrees", Turned(400, 300, 140, 200, 7), 0.6f, false},
        {"a card turned -15 degrees", Turned(400, 300, 140, 200, -15), 0.3f, false},
        {"a card of a side seat's fan, 97 degrees", Turned(150.3f, 360.7f, 91, 130, 97), 0.6f, false},
        {"half a degree, at fractional places", Turned(640.4f, 80.6f, 60, 90, 0.5f), 0.85f, false},
        {"flipped and turned 4 degrees", Turned(300, 300, -140, 200, 4), 0.7f, false},
        {"a square turned an eighth", Turned(200, 200, 100, 100, 45), 0, false},
        {"sheared a little", {{100, 100}, {240, 100}, {300, 300}, {160, 300}}, 0.4f, false},
        {"sheared past its width", {{100, 100}, {160, 100}, {310, 300}, {250, 300}}, 0, true},
    };
    const QuadUv uv{0.2f, 0.1f, 0.6f, 0.9f};
    const float s0 = 0.25f, t0 = 0.15f, s1 = 0.55f, t1 = 0.85f;
    for (const Case& c : cases) {
        const PixelRect box = QuadPixelsOfTexturePart(c.corners, uv, s0, t0, s1, t1);
        long long inPart = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 1280; ++x) {
                const SDL_FPoint p = MapUv(c.corners, uv, float(x) + 0.5f, float(y) + 0.5f);
                const bool samplesPart = p.x >= s0 && p.x <= s1 && p.y >= t0 && p.y <= t1;
                inPart += samplesPart;
                if (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1) {
                    ASSERT_TRUE(samplesPart) << c.what << ": pixel " << x << "," << y;
                }
            }
        EXPECT_GT(inPart, 1000) << c.what;
        EXPECT_GE(double(box.Area()), c.least * double(inPart)) << c.what;
        EXPECT_EQ(box.Empty(), c.none) << c.what;
    }
}

// What the box promises the painter: the quad paints each of its pixels opaque, so a
// quad under it there can be left out. Drawn by the CPU canvas over a black and over a
// white canvas, a card-like picture (a clear rim round an opaque middle) turned,
// scaled up and down, must come out the same in every pixel of the box.
TEST(QuadPixelsOfTexturePart, TheBoxIsPaintedOpaqueByTheCanvas) {
    constexpr int kW = 40, kH = 56, kRim = 3;
    rasterfix::Texture texture(kW, kH, 7);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            uint32_t& p = texture.pixels[size_t(y * kW + x)];
            const bool rim = x < kRim || y < kRim || x >= kW - kRim || y >= kH - kRim;
            p = rim ? p & 0x7FFFFFFFu : p | 0xFF000000u;
        }
    // As the atlas gives them: coordinates half a texel in, the opaque part a texel in.
    const QuadUv uv{0.5f / kW, 0.5f / kH, (kW - 0.5f) / kW, (kH - 0.5f) / kH};
    const float s0 = float(kRim + 1) / kW, t0 = float(kRim + 1) / kH;
    const float s1 = float(kW - kRim - 1) / kW, t1 = float(kH - kRim - 1) / kH;
    const PixelSource source = texture.Source(true, true);
    const float kDegree = 3.14159265f / 180.f;
    struct Case {
        const char* what;
        QuadCorners corners;
    };
    const Case cases[] = {
        {"turned 7 degrees, at its size", rasterfix::Turned(60.3f, 70.6f, 40, 56, 7 * kDegree)},
        {"turned -13 degrees, scaled up", rasterfix::Turned(80.5f, 75.2f, 93, 130.2f, -13 * kDegree)},
        {"a side seat's card, scaled down", rasterfix::Turned(70.7f, 60.1f, 26, 36.4f, 97 * kDegree)},
        {"turned half a degree", rasterfix::Turned(61.2f, 66.9f, 61, 85.4f, 0.5f * kDegree)},
        {"upright, scaled up", rasterfix::Rect(20.3f, 10.6f, 111.7f, 138.2f)},
    };
    const int widths[] = {2, RasterPixelsPerStep()};
    for (const Case& c : cases) {
        const PixelRect box = QuadPixelsOfTexturePart(c.corners, uv, s0, t0, s1, t1);
        ASSERT_FALSE(box.Empty()) << c.what;
        for (int perStep : widths) {
            rasterfix::Canvas black(160, 150, 0xFF000000u), white(160, 150, 0xFFFFFFFFu);
            const PixelRect all{0, 0, 160, 150};
            RasterQuadPixelsPerStep(perStep, black.Target(), all, &source, c.corners, uv,
                                         {255, 255, 255, 255});
            RasterQuadPixelsPerStep(perStep, white.Target(), all, &source, c.corners, uv,
                                         {255, 255, 255, 255});
            int leaks = 0;
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x) leaks += black.At(x, y) != white.At(x, y);
            EXPECT_EQ(leaks, 0) << c.what << ", " << perStep << " pixels a step";
        }
    }
}

TEST(AppendClippedQuad, CutsATurnedQuadToTheRectangleWithItsOwnTextureMapping) {
    const QuadCorners c = Turned(400, 300, 200, 120, 30);
    const QuadUv uv{0.1f, 0.2f, 0.4f, 0.6f};
    const PixelRect rect{380, 250, 460, 330};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    ASSERT_TRUE(AppendClippedQuad(c, uv, {255, 255, 255, 255}, rect, v, idx));
    ASSERT_GE(v.size(), 3u);
    ASSERT_EQ(idx.size(), (v.size() - 2) * 3);
    bool onLeft = false;
    for (const SDL_Vertex& p : v) {
        EXPECT_GE(p.position.x, rect.x0);
        EXPECT_LE(p.position.x, rect.x1);
        EXPECT_GE(p.position.y, rect.y0);
        EXPECT_LE(p.position.y, rect.y1);
        onLeft |= p.position.x == float(rect.x0);  // cut exactly on the pixel edge
        const SDL_FPoint want = MapUv(c, uv, p.position.x, p.position.y);
        EXPECT_NEAR(p.tex_coord.x, want.x, 1e-4);
        EXPECT_NEAR(p.tex_coord.y, want.y, 1e-4);
    }
    EXPECT_TRUE(onLeft);
}

TEST(AppendClippedQuad, AddsNothingOutsideAndRefusesANonParallelogram) {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    EXPECT_TRUE(AppendClippedQuad(Turned(100, 100, 50, 50, 10), {}, {}, {500, 500, 600, 600}, v,
                                  idx));
    EXPECT_TRUE(v.empty());
    const QuadCorners kite{{0, 0}, {100, 0}, {150, 150}, {0, 100}};
    EXPECT_FALSE(AppendClippedQuad(kite, {}, {}, {0, 0, 50, 50}, v, idx));
    EXPECT_TRUE(v.empty());
}

TEST(OpaqueCross, FindsTheBandsOfARoundedCardAndNothingForAHollowPicture) {
    // 40 x 60, opaque but for 5 x 5 transparent corners and a soft one-pixel rim at the top.
    PixelImage card(40, 60, 0xFF102030u);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            card.At(x, y) = card.At(39 - x, y) = card.At(x, 59 - y) = card.At(39 - x, 59 - y) = 0;
    for (int x = 5; x < 35; ++x) card.At(x, 0) = 0x80102030u;
    const auto cross = OpaqueCross(card);
    EXPECT_EQ(cross[0], (PixelBox{0, 5, 40, 50}));  // full width, between the corners
    EXPECT_EQ(cross[1], (PixelBox{5, 1, 30, 59}));  // full height but the soft rim
    PixelImage ring(40, 40, 0xFFFFFFFFu);
    ring.At(20, 20) = 0;
    EXPECT_TRUE(OpaqueCross(ring)[0].Empty());
    EXPECT_TRUE(OpaqueCross(ring)[1].Empty());
}

}  // namespace
