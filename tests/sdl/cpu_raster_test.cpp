// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/cpu_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/sdl/raster_fixtures.h"

namespace sdl = engine::sdl;
using rasterfix::Canvas;
using rasterfix::Rect;
using rasterfix::Texture;
using rasterfix::Turned;

namespace {

uint8_t Channel(uint32_t p, int shift) { return uint8_t((p >> shift) & 0xFF); }

// Every kind of quad the table draws, of a texture of 37 x 23 texels.
struct Case {
    const char* what;
    sdl::QuadCorners corners;
    bool linear, blend;
    SDL_Color tint;
};
const Case kCases[] = {
    {"upright, texel for texel", Rect(10, 12, 47, 35), true, true, {255, 255, 255, 255}},
    {"upright, half a pixel off", Rect(10.5f, 12.25f, 47.5f, 35.25f), true, true, {200, 180, 255, 255}},
    {"scaled up", Rect(3.3f, 4.7f, 70.1f, 51.9f), true, true, {255, 255, 255, 160}},
    {"scaled down", Rect(20.2f, 20.6f, 38.9f, 31.1f), true, true, {255, 255, 255, 255}},
    // Columns one after another along most of a row, a column met twice or skipped now
    // and then: a card a fraction off its picture's size.
    {"a little larger", Rect(10.3f, 12.6f, 48.1f, 36.2f), true, true, {255, 255, 255, 255}},
    {"a little smaller", Rect(10.3f, 12.6f, 46.4f, 34.1f), true, true, {255, 255, 255, 200}},
    {"turned", Turned(40, 30, 37, 23, 0.4f), true, true, {255, 255, 255, 255}},
    {"turned and stretched", Turned(41.3f, 29.8f, 61, 17, -1.1f), true, true, {90, 255, 90, 230}},
    {"a quarter turn", Turned(40, 30, 37, 23, 1.5707964f), true, true, {255, 255, 255, 255}},
    {"nearest, scaled", Rect(5.5f, 6.5f, 66.2f, 47.7f), false, true, {255, 255, 255, 255}},
    {"copied, not blended", Rect(8.4f, 9.6f, 52.1f, 40.3f), true, false, {128, 128, 128, 255}},
};

}  // namespace

// Drawing a frame's changes draws each quad only inside the changed rectangles: every
// pixel must come out as the whole quad paints it, for every kind of quad the table has.
TEST(CpuRaster, AQuadDrawnInPiecesPaintsWhatItPaintsWhole) {
    const Texture texture(37, 23, 7);
    for (const Case& c : kCases) {
        const sdl::PixelSource source = texture.Source(c.linear, c.blend);
        Canvas whole(80, 60, 0xFF203040u);
        sdl::RasterQuad(whole.Target(), {0, 0, 80, 60}, &source, c.corners, {0, 0, 1, 1}, c.tint);
        Canvas pieces(80, 60, 0xFF203040u);
        // Tiles of uneven sizes, as damage rectangles come.
        for (int y = 0; y < 60; y += 7)
            for (int x = 0; x < 80; x += 11)
                sdl::RasterQuad(pieces.Target(), {x, y, x + 11, y + 7}, &source, c.corners, {0, 0, 1, 1},
                                c.tint);
        int painted = 0, differ = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i) {
            painted += whole.pixels[i] != 0xFF203040u;
            differ += whole.pixels[i] != pieces.pixels[i];
        }
        EXPECT_GT(painted, 100) << c.what;
        EXPECT_EQ(differ, 0) << c.what;
    }
}

// Where the processor has AVX2 four pixels are computed at a time, elsewhere two: both
// must paint the same bits, in pieces as whole.
TEST(CpuRaster, FourPixelsAtATimePaintWhatTwoPaint) {
    if (sdl::RasterPixelsPerStep() < 4) GTEST_SKIP() << "this processor computes two pixels at a time";
    const Texture texture(37, 23, 7);
    auto both = [](const sdl::PixelSource* source, const sdl::QuadCorners& corners, SDL_Color tint) {
        Canvas two(80, 60, 0xFF203040u), four(80, 60, 0xFF203040u);
        for (int y = 0; y < 60; y += 9)
            for (int x = 0; x < 80; x += 13) {
                const sdl::PixelRect tile{x, y, x + 13, y + 9};
                sdl::RasterQuadPixelsPerStep(2, two.Target(), tile, source, corners, {0, 0, 1, 1}, tint);
                sdl::RasterQuadPixelsPerStep(4, four.Target(), tile, source, corners, {0, 0, 1, 1}, tint);
            }
        return four.Differences(two);
    };
    for (const Case& c : kCases) {
        const sdl::PixelSource source = texture.Source(c.linear, c.blend);
        EXPECT_EQ(both(&source, c.corners, c.tint), 0u) << c.what;
    }
    EXPECT_EQ(both(nullptr, Turned(40, 30, 50, 20, 0.7f), {30, 60, 90, 140}), 0u) << "a plain colour";
}

TEST(CpuRaster, AnUprightQuadTexelForTexelCopiesItsTexelsTinted) {
    const Texture texture(16, 9, 3);
    const sdl::PixelSource source = texture.Source(true, false);
    Canvas canvas(40, 30, 0);
    // Texels 4..11 x 2..7 of the texture at pixels 10..17 x 20..25.
    const sdl::QuadUv uv{4.f / 16, 2.f / 9, 12.f / 16, 8.f / 9};
    sdl::RasterQuad(canvas.Target(), {0, 0, 40, 30}, &source, Rect(10, 20, 18, 26), uv,
                    {255, 255, 255, 255});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(canvas.At(10 + x, 20 + y), texture.pixels[size_t(2 + y) * 16 + size_t(4 + x)])
                << x << "," << y;
    EXPECT_EQ(canvas.At(9, 20), 0u);
    EXPECT_EQ(canvas.At(18, 20), 0u);
    EXPECT_EQ(canvas.At(10, 26), 0u);

    // Tinted: each channel times the tint, rounded.
    Canvas tinted(40, 30, 0);
    sdl::RasterQuad(tinted.Target(), {0, 0, 40, 30}, &source, Rect(10, 20, 18, 26), uv,
                    {128, 255, 0, 255});
    const uint32_t texel = texture.pixels[2 * 16 + 4];
    const uint32_t shaded = tinted.At(10, 20);
    EXPECT_EQ(Channel(shaded, 16), (Channel(texel, 16) * 128 + 127) / 255);
    EXPECT_EQ(Channel(shaded, 8), Channel(texel, 8));
    EXPECT_EQ(Channel(shaded, 0), 0);
}

// A pixel is painted when its centre lies in the quad: the left and top edges count,
// the right and bottom ones do not.
TEST(CpuRaster, APlainQuadPaintsThePixelsWhoseCentresItHoldsBlended) {
    Canvas canvas(30, 20, 0xFF000000u);
    sdl::RasterQuad(canvas.Target(), {0, 0, 30, 20}, nullptr, Rect(4.5f, 2.4f, 10.5f, 6.6f), {},
                    {255, 255, 255, 128});
    int painted = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            // Centres 4.5 .. 9.5 across (10.5 is on the right edge), 2.5 .. 6.5 down.
            const bool inside = x >= 4 && x < 10 && y >= 2 && y < 7;
            painted += inside;
            // White at half alpha over black: 128 in each colour channel.
            EXPECT_EQ(canvas.At(x, y), inside ? 0xFF808080u : 0xFF000000u) << x << "," << y;
        }
    EXPECT_EQ(painted, 30);
}

TEST(CpuRaster, NothingIsDrawnOutsideTheClipOrForAQuadWithoutArea) {
    const Texture texture(8, 8, 5);
    const sdl::PixelSource source = texture.Source(true, true);
    Canvas canvas(20, 20, 0xFF102030u);
    sdl::RasterQuad(canvas.Target(), {5, 5, 9, 9}, &source, Rect(-10, -10, 40, 40), {},
                    {255, 255, 255, 255});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 5 || x >= 9 || y < 5 || y >= 9) {
                ASSERT_EQ(canvas.At(x, y), 0xFF102030u) << x << "," << y;
            }
    Canvas untouched(20, 20, 0xFF102030u);
    sdl::RasterQuad(untouched.Target(), {0, 0, 20, 20}, &source, Rect(3, 3, 3, 15), {}, {255, 255, 255, 255});
    const float nan = std::nanf("");
    sdl::RasterQuad(untouched.Target(), {0, 0, 20, 20}, &source, Rect(nan, 3, 9, 15), {}, {255, 255, 255, 255});
    for (uint32_t p : untouched.pixels) ASSERT_EQ(p, 0xFF102030u);
}
