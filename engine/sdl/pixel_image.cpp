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
