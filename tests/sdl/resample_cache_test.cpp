// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/resample_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sdl/raster_fixtures.h"

namespace sdl = engine::sdl;
using rasterfix::Canvas;
using rasterfix::Rect;
using rasterfix::Texture;
using rasterfix::Turned;

namespace {

constexpr uint32_t kBackdrop = 0xFF203040u;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// The cache only compares texture pointers; these stand for two textures.
int textureA = 0, textureB = 0;
SDL_Texture* const kStill = reinterpret_cast<SDL_Texture*>(&textureA);
SDL_Texture* const kOther = reinterpret_cast<SDL_Texture*>(&textureB);

// Draws as DrawBatch does: from the cache when it takes the quad, else directly.
void Draw(sdl::ResampleCache& cache, Canvas& canvas, const sdl::PixelRect& clip, SDL_Texture* texture,
          const sdl::PixelSource& source, const sdl::QuadCorners& c, SDL_Color tint) {
    if (!cache.Draw(canvas.Target(), clip, texture, source, c, {0, 0, 1, 1}, tint))
        sdl::RasterQuad(canvas.Target(), clip, &source, c, {0, 0, 1, 1}, tint);
}

Texture Opaque(int w, int h, unsigned seed) {
    Texture t(w, h, seed);
    for (uint32_t& p : t.pixels) p |= 0xFF000000u;
    return t;
}

}  // namespace

// A kept quad is drawn from texels computed once; frame after frame, with the tint
// changing and the frame's changes cut in other pieces, every pixel must come out as
// RasterQuad paints it directly.
TEST(ResampleCache, AKeptQuadPaintsWhatRasterQuadPaints) {
    const Texture translucent(23, 17, 11);
    const Texture opaque = Opaque(19, 11, 4);
    const Texture large(71, 53, 5);
    struct Case {
        const char* what;
        const Texture& texture;
        sdl::QuadCorners corners;
        bool linear, blend;
    };
    const Case cases[] = {
        {"stretched twice over, as the felt", opaque, Rect(0, 0, 38, 22), true, true},
        {"a fraction of a texel off its size", translucent, Rect(10.25f, 5.5f, 33.07f, 22.37f), true, true},
        {"scaled down", large, Rect(3.6f, 4.1f, 40.9f, 31.3f), true, true},
        {"corners below one pixel", translucent, Rect(0.3f, 0.7f, 51.2f, 40.9f), true, true},
        {"partly off the canvas", opaque, Rect(-7.4f, -3.2f, 30.6f, 19.9f), true, true},
        {"flipped", translucent, Rect(50.5f, 3.25f, 12.5f, 30.75f), true, true},
        {"nearest", translucent, Rect(2.5f, 6.5f, 49.2f, 38.7f), false, true},
        {"copied, not blended", translucent, Rect(8.4f, 9.6f, 52.1f, 40.3f), true, false},
        {"turned, as a card of a fanned hand", translucent, Turned(30.2f, 22.7f, 31, 23, 0.35f), true, true},
        {"turned opaque, partly off the canvas", opaque, Turned(6.5f, 40.1f, 38, 22, -0.6f), true, true},
    };
    const SDL_Color tints[] = {kWhite, {255, 255, 255, 128}, {200, 180, 90, 255}, kWhite, {40, 40, 40, 200}};
    for (const Case& c : cases) {
        const sdl::PixelSource source = c.texture.Source(c.linear, c.blend);
        sdl::ResampleCache cache;
        cache.SetStill({kStill});
        Canvas expected(60, 45, kBackdrop), drawn(60, 45, kBackdrop);
        int frame = 0;
        for (const SDL_Color& tint : tints) {
            cache.BeginFrame(drawn.Target());
            // Whole frames and frames of uneven tiles in turn.
            const int tileW = frame % 2 ? 60 : 13, tileH = frame % 2 ? 45 : 7;
            for (int y = 0; y < 45; y += tileH)
                for (int x = 0; x < 60; x += tileW) {
                    const sdl::PixelRect tile{x, y, x + tileW, y + tileH};
                    sdl::RasterQuad(expected.Target(), tile, &source, c.corners, {0, 0, 1, 1}, tint);
                    Draw(cache, drawn, tile, kStill, source, c.corners, tint);
                }
            ASSERT_EQ(drawn.Differences(expected), 0u) << c.what << ", frame " << frame;
            ++frame;
        }
        EXPECT_EQ(cache.Fills(), 1) << c.what;
        EXPECT_GT(cache.Hits(), 0) << c.what;
    }
}

TEST(ResampleCache, KeepsOnlyStillUprightFilteredQuadsDrawnInTwoFrames) {
    const Texture texture(20, 20, 2);
    const sdl::PixelSource source = texture.Source(true, true), copied = texture.Source(true, false);
    Canvas canvas(80, 60, kBackdrop);
    const sdl::PixelRect all{0, 0, 80, 60};
    auto drawsKept = [&](sdl::ResampleCache& cache, SDL_Texture* texture, const sdl::QuadCorners& c) {
        return cache.Draw(canvas.Target(), all, texture, source, c, {0, 0, 1, 1}, kWhite);
    };
    struct Refused {
        const char* what;
        SDL_Texture* texture;
        sdl::QuadCorners corners;
        bool blend = true;
    };
    const Refused refused[] = {
        {"a texture that may change", kOther, Rect(1.5f, 2.5f, 41.5f, 42.5f)},
        // Kept in its box, the pixels round it would be copied over the window.
        {"turned and copied", kStill, Turned(40, 30, 40, 40, 0.3f), false},
        {"texel for texel already", kStill, Rect(3.5f, 4.25f, 23.5f, 24.25f)},
        {"too small to be worth it", kStill, Rect(1.5f, 2.5f, 11.5f, 12.5f)},
    };
    for (const Refused& r : refused) {
        const sdl::PixelSource used = r.blend ? source : copied;
        sdl::ResampleCache cache;
        cache.SetStill({kStill});
        for (int frame = 0; frame < 3; ++frame) {
            cache.BeginFrame(canvas.Target());
            EXPECT_FALSE(cache.Draw(canvas.Target(), all, r.texture, used, r.corners, {0, 0, 1, 1}, kWhite))
                << r.what << ", frame " << frame;
        }
        EXPECT_EQ(cache.Entries(), 0u) << r.what;
    }

    sdl::ResampleCache cache;
    cache.SetStill({kStill});
    const sdl::QuadCorners atRest = Rect(1.5f, 2.5f, 41.5f, 42.5f);
    cache.BeginFrame(canvas.Target());
    // Drawn twice in its first frame (two changed rectangles): still a first sight.
    EXPECT_FALSE(drawsKept(cache, kStill, atRest));
    EXPECT_FALSE(drawsKept(cache, kStill, atRest));
    cache.BeginFrame(canvas.Target());
    EXPECT_TRUE(drawsKept(cache, kStill, atRest));
    EXPECT_EQ(cache.Fills(), 1);

    // A card sliding is at a new place every frame: it is never kept.
    for (int frame = 0; frame < 10; ++frame) {
        cache.BeginFrame(canvas.Target());
        const float x = 2.3f + 3.7f * float(frame);
        EXPECT_FALSE(drawsKept(cache, kStill, Rect(x, 5.1f, x + 30.4f, 35.7f))) << frame;
    }
    EXPECT_EQ(cache.Fills(), 1);
}

TEST(ResampleCache, ForgetsWhenTheTexturesGoAndKeepsToItsBudget) {
    const Texture texture(20, 20, 9);
    const sdl::PixelSource source = texture.Source(true, true);
    // Windows of 40 x 30 pixels; a quad of 30 x 30 takes 3600 bytes.
    Canvas canvas(40, 30, kBackdrop);
    const size_t budget = size_t(sdl::ResampleCache::kBudgetWindows) * 40 * 30 * 4;
    const size_t fit = budget / 3600;
    ASSERT_GE(fit, 2u);
    ASSERT_LT(fit, 5u);
    sdl::ResampleCache cache;
    cache.SetStill({kStill});
    auto quad = [](int i) {
        const float x = 0.5f + 0.01f * float(i);
        return Rect(x, 0.5f, x + 30, 30.5f);
    };
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 5; ++i) {
            cache.BeginFrame(canvas.Target());
            cache.Draw(canvas.Target(), {0, 0, 40, 30}, kStill, source, quad(i), {0, 0, 1, 1}, kWhite);
            EXPECT_LE(cache.Bytes(), budget);
        }
    EXPECT_EQ(cache.Entries(), fit);
    // The most recently drawn are the ones kept.
    const long long fills = cache.Fills();
    cache.BeginFrame(canvas.Target());
    EXPECT_TRUE(cache.Draw(canvas.Target(), {0, 0, 40, 30}, kStill, source, quad(4), {0, 0, 1, 1}, kWhite));
    EXPECT_EQ(cache.Fills(), fills);

    // The atlas laid out again: its textures (and perhaps their addresses) are new.
    cache.Forget();
    EXPECT_EQ(cache.Entries(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
    for (int frame = 0; frame < 2; ++frame) {
        cache.BeginFrame(canvas.Target());
        EXPECT_FALSE(cache.Draw(canvas.Target(), {0, 0, 40, 30}, kStill, source, quad(4), {0, 0, 1, 1}, kWhite));
    }
}
