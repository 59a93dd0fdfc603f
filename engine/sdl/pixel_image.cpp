#include "engine/sdl/pixel_image.h"

#include <algorithm>

namespace engine::sdl {

void UnpremultiplyInPlace(PixelImage& image) {
    for (uint32_t& p : image.pixels) {
        const uint32_t a = Alpha(p);
        if (a == 0) {
            p = 0;
        } else if (a < 255) {
            auto un = [a](uint32_t c) {
                return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            p = Argb(uint8_t(a), un(Red(p)), un(Green(p)), un(Blue(p)));
        }
    }
}

void Blit(const PixelImage& src, PixelImage& dst, int x, int y) {
    const int w = std::min(src.width, dst.width - x);
    const int h = std::min(src.height, dst.height - y);
    if (w <= 0 || h <= 0 || x < 0 || y < 0) return;
    for (int row = 0; row < h; ++row)
        std::copy_n(&src.pixels[size_t(row) * size_t(src.width)], w, &dst.At(x, y + row));
}

}  // namespace engine::sdl

namespace engine::sdl {

std::array<PixelBox, 2> OpaqueCross(const PixelImage& image) {
    std::array<PixelBox, 2> cross{};
    if (image.Empty()) return cross;
    const int cx = image.width / 2, cy = image.height / 2;
    auto solid = [&](int x, int y) { return Alpha(image.At(x, y)) == 255; };
    if (!solid(cx, cy)) return cross;
    // Across: the run of the centre row, then as many rows up and down as are solid over it.
    int x0 = cx, x1 = cx;
    while (x0 > 0 && solid(x0 - 1, cy)) --x0;
    while (x1 + 1 < image.width && solid(x1 + 1, cy)) ++x1;
    auto rowSolid = [&](int y) {
        for (int x = x0; x <= x1; ++x)
            if (!solid(x, y)) return false;
        return true;
    };
    int y0 = cy, y1 = cy;
    while (y0 > 0 && rowSolid(y0 - 1)) --y0;
    while (y1 + 1 < image.height && rowSolid(y1 + 1)) ++y1;
    cross[0] = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // Down: the same with rows and columns swapped.
    int r0 = cy, r1 = cy;
    while (r0 > 0 && solid(cx, r0 - 1)) --r0;
    while (r1 + 1 < image.height && solid(cx, r1 + 1)) ++r1;
    auto columnSolid = [&](int x) {
        for (int y = r0; y <= r1; ++y)
            if (!solid(x, y)) return false;
        return true;
    };
    int c0 = cx, c1 = cx;
    while (c0 > 0 && columnSolid(c0 - 1)) --c0;
    while (c1 + 1 < image.width && columnSolid(c1 + 1)) ++c1;
    cross[1] = {c0, r0, c1 - c0 + 1, r1 - r0 + 1};
    if (cross[1] == cross[0]) cross[1] = {};
    return cross;
}

}  // namespace engine::sdl
