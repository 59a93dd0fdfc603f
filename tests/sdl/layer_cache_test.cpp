// SPDX-License-Identifier: GPL-3.0-or-later
// The layer cache made over a whole target: it holds the target's pixels exactly,
// taken back through a buffer far smaller than the target.
#include <gtest/gtest.h>

#include <SDL.h>

#include <numeric>
#include <vector>

#include "engine/sdl/frame_painter.h"
#include "engine/sdl/layer_cache.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using namespace engine::sdl;

// Not a whole number of read-back strips tall, so that the last strip is a short one.
constexpr int kSide = 300;

// Overlapping bands of colour, each narrower than the one before: a row or a column
// taken back into the wrong place shows.
std::vector<DrawItem> Bands(const PixelRect& area) {
    std::vector<DrawItem> items;
    for (int k = 0; k < 12; ++k) {
        DrawItem item;
        const float x0 = float(3 * k), x1 = float(kSide - 7 * k);
        const float y0 = float(23 * k), y1 = float(23 * k + 41);
        item.corners = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        item.color = {Uint8(20 * k), Uint8(255 - 17 * k), Uint8(90 + 13 * k), Uint8(k % 3 ? 255 : 160)};
        SetBounds(item, area, area);
        items.push_back(item);
    }
    return items;
}

std::vector<uint32_t> ReadTarget(SDL_Renderer* renderer) {
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                   kSide * 4),
              0);
    return pixels;
}

TEST(LayerCache, AWholeTargetIsHeldPixelForPixelThroughAStripBuffer) {
    sdltest::SoftwareTarget target(kSide);
    SDL_Renderer* renderer = target.renderer;
    ASSERT_NE(renderer, nullptr);
    const PixelRect area{0, 0, kSide, kSide};
    const std::vector<DrawItem> items = Bands(area);
    std::vector<int> shownOf(items.size());
    std::iota(shownOf.begin(), shownOf.end(), 0);
    LayerCache cache;
    for (int f = 0; f <= LayerCache::kStillFrames; ++f) cache.Track(shownOf);
    const MatchedFrames frames{items, items, shownOf};
    ASSERT_TRUE(cache.Choose(renderer, frames, 0, true, kSide, kSide));
    cache.Plan(frames, area, {area});
    PaintBackground plain;
    plain.fill.color = {30, 40, 50, 255};
    FramePainter painter;
    cache.Repaint(renderer, items, area, painter, plain);
    ASSERT_TRUE(cache.Active());
    EXPECT_EQ(cache.Touched(), std::vector<PixelRect>{area});
    EXPECT_LT(cache.ReadBackCapacity(), size_t(kSide) * kSide / 2)
        << "the target went through a buffer of its own size";
    const std::vector<uint32_t> drawn = ReadTarget(renderer);

    // The cache copied over a cleared target gives back what was drawn.
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    SDL_RenderClear(renderer);
    ASSERT_EQ(SDL_RenderCopy(renderer, cache.Background().fill.texture, nullptr, nullptr), 0);
    const std::vector<uint32_t> copied = ReadTarget(renderer);
    ASSERT_EQ(copied.size(), drawn.size());
    size_t wrong = 0, first = 0;
    for (size_t i = 0; i < drawn.size(); ++i)
        if (copied[i] != drawn[i] && wrong++ == 0) first = i;
    EXPECT_EQ(wrong, 0u) << "first at x " << first % kSide << ", y " << first / kSide;
}

}  // namespace
