// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small pixel buffers and quads for the CPU canvas's tests.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/sdl/cpu_raster.h"

namespace rasterfix {

namespace sdl = engine::sdl;

struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;
    Canvas(int w, int h, uint32_t fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    sdl::PixelTarget Target() { return {pixels.data(), width, height, width}; }
    size_t Differences(const Canvas& other) const {
        size_t n = 0;
        for (size_t i = 0; i < pixels.size(); ++i) n += pixels[i] != other.pixels[i];
        return n;
    }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A texture of distinct, partly translucent texels.
struct Texture {
    int width, height;
    std::vector<uint32_t> pixels;
    Texture(int w, int h, unsigned seed) : width(w), height(h), pixels(size_t(w) * size_t(h)) {
        std::mt19937 random(seed);
        for (uint32_t& p : pixels) p = random() | (random() % 2 ? 0xFF000000u : 0u);
    }
    sdl::PixelSource Source(bool linear, bool blend) const {
        return {pixels.data(), width, height, width, linear, blend};
    }
};

inline sdl::QuadCorners Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A rectangle w x h centred on (cx, cy), turned by `angle` radians.
inline sdl::QuadCorners Turned(float cx, float cy, float w, float h, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    auto at = [&](float x, float y) { return SDL_FPoint{cx + x * c - y * s, cy + x * s + y * c}; };
    return {at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)};
}

}  // namespace rasterfix
