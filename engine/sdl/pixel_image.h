// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CPU-side picture: 32-bit pixels 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888, the same
// memory layout as cairo's ARGB32), straight (not premultiplied) alpha unless a
// function says otherwise.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // row-major, width * height

    PixelImage() = default;
    PixelImage(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint32_t& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool Empty() const { return width <= 0 || height <= 0; }
};

inline uint8_t Alpha(uint32_t p) {
    return uint8_t(p >> 24);
}
inline uint8_t Red(uint32_t p) {
    return uint8_t(p >> 16);
}
inline uint8_t Green(uint32_t p) {
    return uint8_t(p >> 8);
}
inline uint8_t Blue(uint32_t p) {
    return uint8_t(p);
}
inline uint32_t Argb(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
    return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// A rectangle of a picture's pixels.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelBox&) const = default;
};

// Two rectangles of fully opaque pixels crossing at the picture's centre: the widest
// band through the centre row and the tallest through the centre column (for a card
// with rounded corners, all of it but the corners). Empty when the centre is not
// opaque. What the picture hides of anything drawn under it.
std::array<PixelBox, 2> OpaqueCross(const PixelImage& image);

// cairo keeps colour premultiplied by alpha; SDL blends straight alpha.
void UnpremultiplyInPlace(PixelImage& image);

// Copies `src` into `dst` with its top-left corner at (x, y); no clipping beyond dst.
void Blit(const PixelImage& src, PixelImage& dst, int x, int y);

}  // namespace engine::sdl
