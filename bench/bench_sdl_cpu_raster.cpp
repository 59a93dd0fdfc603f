// SPDX-License-Identifier: GPL-3.0-or-later
// What a pixel costs the CPU canvas (engine/sdl/cpu_raster.h), per kind of quad a frame
// of the table draws, at 1920 x 1080. Reported as pixels per second ("items").
#ifdef QUORVEL_HAS_SDL
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/cold_caches.h"
#include "engine/sdl/cpu_raster.h"

namespace sdl = engine::sdl;

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

// What a picture's texels are like: opaque (the felt, the cache), a card or a panel
// (opaque within a clear rim two texels wide, antialiased at its edge), or every texel
// of another alpha (the worst case for blending).
enum class Texels { kOpaque, kCard, kNoise };

struct Frame {
    std::vector<uint32_t> target = std::vector<uint32_t>(size_t(kWidth) * kHeight, 0xFF1E5A32u);
    std::vector<uint32_t> texture;
    int textureWidth = 0, textureHeight = 0;
    Frame(int w, int h, Texels kind) : texture(size_t(w) * size_t(h)), textureWidth(w), textureHeight(h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                const int rim = std::min({x, y, w - 1 - x, h - 1 - y});
                uint32_t alpha = 0xFF;
                if (kind == Texels::kNoise) alpha = uint32_t(i * 2654435761u) >> 24;
                if (kind == Texels::kCard) alpha = rim < 2 ? 0 : rim == 2 ? 0x80 : 0xFF;
                texture[i] = (alpha << 24) | (uint32_t(i * 40503u) & 0xFFFFFFu);
            }
    }
    sdl::PixelTarget Target() { return {target.data(), kWidth, kHeight, kWidth}; }
    sdl::PixelSource Source(bool linear, bool blend) const {
        return {texture.data(), textureWidth, textureHeight, textureWidth, linear, blend};
    }
};

sdl::QuadCorners Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

void Run(benchmark::State& state, Frame& frame, const sdl::PixelSource* source,
         const sdl::QuadCorners& corners, SDL_Color tint, long long pixels, const sdl::QuadUv& uv = {}) {
    // The argument: pixels at a time (2, or 4 where the processor has AVX2).
    const int perStep = int(state.range(0));
    if (perStep > sdl::RasterPixelsPerStep()) {
        state.SkipWithError("this processor computes fewer pixels at a time");
        return;
    }
    for (auto _ : state) {
        sdl::RasterQuadPixelsPerStep(perStep, frame.Target(), {0, 0, kWidth, kHeight}, source, corners, uv, tint);
        benchmark::DoNotOptimize(frame.target.data());
    }
    state.SetItemsProcessed(state.iterations() * pixels);
}
}  // namespace

// A fade's copy of the still table, darkened as it is copied (nearest, no blending).
static void BM_CacheCopyDarkened(benchmark::State& state) {
    Frame frame(kWidth, kHeight, Texels::kOpaque);
    const sdl::PixelSource source = frame.Source(false, false);
    Run(state, frame, &source, Rect(0, 0, kWidth, kHeight), {160, 160, 160, 255}, 1LL * kWidth * kHeight);
}
BENCHMARK(BM_CacheCopyDarkened)->Arg(2)->Arg(4);

// A card sliding: drawn texel for texel at a fractional place, blended.
static void BM_SlidingCard(benchmark::State& state) {
    Frame frame(210, 300, Texels::kCard);
    const sdl::PixelSource source = frame.Source(true, true);
    Run(state, frame, &source, Rect(100.37f, 200.61f, 310.37f, 500.61f), {255, 255, 255, 255}, 210LL * 300);
}
BENCHMARK(BM_SlidingCard)->Arg(2)->Arg(4);

// A card sliding a fraction of a texel off its picture's size (its texture coordinates
// kept half a texel in from the edges): filtered per pixel, upright.
static void BM_SlidingNearSizeCard(benchmark::State& state) {
    Frame frame(140, 200, Texels::kCard);
    const sdl::PixelSource source = frame.Source(true, true);
    const sdl::QuadUv inset{0.5f / 140, 0.5f / 200, 139.5f / 140, 199.5f / 200};
    Run(state, frame, &source, Rect(100.37f, 200.61f, 240.37f, 400.61f), {255, 255, 255, 255}, 140LL * 200, inset);
}
BENCHMARK(BM_SlidingNearSizeCard)->Arg(2)->Arg(4);

// The felt, a picture of half the window's size stretched over it.
static void BM_FeltStretched(benchmark::State& state) {
    Frame frame(kWidth / 2, kHeight / 2, Texels::kOpaque);
    const sdl::PixelSource source = frame.Source(true, true);
    Run(state, frame, &source, Rect(0, 0, kWidth, kHeight), {255, 255, 255, 255}, 1LL * kWidth * kHeight);
}
BENCHMARK(BM_FeltStretched)->Arg(2)->Arg(4);

// A card of a fanned hand: turned, every pixel filtered from four texels.
static void BM_TurnedCard(benchmark::State& state) {
    Frame frame(140, 200, Texels::kCard);
    const sdl::PixelSource source = frame.Source(true, true);
    const sdl::QuadCorners turned{{300.5f, 200.25f}, {438.4f, 224.6f}, {403.7f, 421.6f}, {265.8f, 397.3f}};
    Run(state, frame, &source, turned, {255, 255, 255, 255}, 140LL * 200);
}
BENCHMARK(BM_TurnedCard)->Arg(2)->Arg(4);

// A panel scaling in: every pixel filtered from four texels.
static void BM_ScaledPanel(benchmark::State& state) {
    Frame frame(1000, 500, Texels::kCard);
    const sdl::PixelSource source = frame.Source(true, true);
    Run(state, frame, &source, Rect(400.2f, 250.7f, 1320.9f, 710.3f), {255, 255, 255, 220}, 921LL * 460);
}
BENCHMARK(BM_ScaledPanel)->Arg(2)->Arg(4);

// What a frame of the game mostly draws: cards a fraction off their pictures' size, each
// cut to a small piece of damage (a card in flight, a hand closing up), every piece from
// another card of the atlas into another place of the window, so that what one piece
// reads the caches do not hold. Range(1) 1: the caches are gone over between frames.
static void BM_ScatteredCardPieces(benchmark::State& state) {
    const int perStep = int(state.range(0));
    if (perStep > sdl::RasterPixelsPerStep()) {
        state.SkipWithError("this processor computes fewer pixels at a time");
        return;
    }
    constexpr int kCardW = 93, kCardH = 133, kColumns = 40, kRows = 15, kPieces = 80;
    constexpr int kPieceW = 44, kPieceH = 30;
    Frame frame(kCardW * kColumns, kCardH * kRows, Texels::kCard);
    const sdl::PixelSource source = frame.Source(true, true);
    const float du = 1.f / float(frame.textureWidth), dv = 1.f / float(frame.textureHeight);
    ColdCaches caches(state.range(1) != 0);
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(n));
    };
    long long pixels = 0;
    for (auto _ : state) {
        caches.Flush(state);
        for (int i = 0; i < kPieces; ++i) {
            const int card = next(kColumns * kRows), cx = card % kColumns, cy = card / kColumns;
            // The picture's texels less half a texel at each edge, drawn at 94.3 x 134.3.
            const sdl::QuadUv uv{(float(cx * kCardW) + 0.5f) * du, (float(cy * kCardH) + 0.5f) * dv,
                                 (float((cx + 1) * kCardW) - 0.5f) * du, (float((cy + 1) * kCardH) - 0.5f) * dv};
            const float x = float(next(1100)) + 0.37f, y = float(next(560)) + 0.61f;
            const int px = int(x) + next(50), py = int(y) + next(100);
            const sdl::PixelRect piece{px, py, px + kPieceW, py + kPieceH};
            sdl::RasterQuadPixelsPerStep(perStep, frame.Target(), piece, &source,
                                         Rect(x, y, x + 94.33f, y + 134.33f), uv, {255, 255, 255, 255});
            pixels += kPieceW * kPieceH;
        }
        benchmark::DoNotOptimize(frame.target.data());
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_ScatteredCardPieces)->Args({4, 0})->Args({4, 1})->Args({2, 1});

// The dark overlay of a fade where it is not folded into the copy.
static void BM_PlainOverlay(benchmark::State& state) {
    Frame frame(1, 1, Texels::kOpaque);
    Run(state, frame, nullptr, Rect(0, 0, kWidth, kHeight), {0, 0, 0, 120}, 1LL * kWidth * kHeight);
}
BENCHMARK(BM_PlainOverlay)->Arg(2)->Arg(4);
#endif
