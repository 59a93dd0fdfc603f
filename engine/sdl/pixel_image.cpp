// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/pixel_image.h"

#include <algorithm>

namespace engine::sdl {

// Works on pictures held in memory: it turns premultiplied colour into straight alpha, copies one
// picture into another and finds the opaque area around a picture's centre. The functions share no
// state and work just on what is passed in. OpaqueCross reads alpha alone, which unpremultiplying
// leaves as it was.
void UnpremultiplyInPlace(PixelImage& image) {
    for (uint32_t& p : image.pixels) {
        const uint32_t a = Alpha(p);
        if (a == 0) {
            p = 0;
        } else if (a < 255) {
            // Adding a / 2 rounds to the nearest value: c = 50 at a = 100 gives (12750 + 50) / 100
            // = 128. The cap keeps a colour larger than its alpha from wrapping round in eight
            // bits.
            auto un = [a](uint32_t c) {
                return uint8_t(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            p = Argb(uint8_t(a), un(Red(p)), un(Green(p)), un(Blue(p)));
        }
    }
}

void Blit(const PixelImage& src, PixelImage& dst, int x, int y) {
    // The copy is cut at the right and bottom edges: 10 columns placed at x = 95 of 100 become 5.
    // A negative x or y copies nothing at all.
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
    // The run through the centre along one axis (u), then as many lines either side of
    // it (along v) as are solid over the whole run. Across: u is x; down: u is y.
    auto grow = [&](bool across) {
        const int uSize = across ? image.width : image.height;
        const int vSize = across ? image.height : image.width;
        const int uc = across ? cx : cy, vc = across ? cy : cx;
        auto at = [&](int u, int v) { return across ? solid(u, v) : solid(v, u); };
        int u0 = uc, u1 = uc;
        while (u0 > 0 && at(u0 - 1, vc)) --u0;
        while (u1 + 1 < uSize && at(u1 + 1, vc)) ++u1;
        auto lineSolid = [&](int v) {
            for (int u = u0; u <= u1; ++u)
                if (!at(u, v)) return false;
            return true;
        };
        // The run u0 .. u1 stays fixed from here, so each added line must be solid over its full
        // length. A 10 x 10 picture with just its four corner pixels clear gives {0, 1, 10, 8}
        // across and {1, 0, 8, 10} down.
        int v0 = vc, v1 = vc;
        while (v0 > 0 && lineSolid(v0 - 1)) --v0;
        while (v1 + 1 < vSize && lineSolid(v1 + 1)) ++v1;
        return across ? PixelBox{u0, v0, u1 - u0 + 1, v1 - v0 + 1}
                      : PixelBox{v0, u0, v1 - v0 + 1, u1 - u0 + 1};
    };
    cross[0] = grow(true);
    cross[1] = grow(false);
    // A fully opaque picture gives the same box both ways; the second is emptied rather than
    // reported twice.
    if (cross[1] == cross[0]) cross[1] = {};
    return cross;
}

}  // namespace engine::sdl
