// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Textured, tinted quads drawn by the CPU into 32-bit pixels: what SDL_RenderGeometry
// draws on OpenGL (a pixel is painted when its centre lies in the quad; nearest or
// bilinear sampling with clamped edges; the vertex colour multiplies the texel; blended
// as SDL_BLENDMODE_BLEND, or copied for SDL_BLENDMODE_NONE), for the window's own
// framebuffer where OpenGL would itself be a CPU rasteriser (cpu_compositor.h).
//
// Every painted pixel is computed from the quad and the pixel's place alone, never from
// where the drawing started: a quad drawn clipped paints exactly the pixels it paints
// whole, which drawing only a frame's changes relies on.
#include <cstdint>

#include "engine/sdl/pixel_rect.h"
#include "engine/sdl/quad.h"

namespace engine::sdl {

// ARGB8888 pixels (0xAARRGGBB in a 32-bit word); `pitch` counts pixels. The first
// pixel is the window's pixel (x0, y0): a part of the window kept apart (resample_cache.h)
// is drawn into with the window's coordinates, and so exactly as in the window.
struct PixelTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    int x0 = 0, y0 = 0;
};

struct PixelSource {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool linear = true;  // bilinear sampling, else nearest
    bool blend = true;   // SDL_BLENDMODE_BLEND, else the texel (tinted) replaces the pixel
    bool opaque = false; // every texel's alpha is 255 (an untinted copy is then a memcpy)
};

// Draws the quad (corners in target pixels; `uv` maps the source's part to topLeft ..
// bottomRight) within `clip` and the target. A null source paints `color`, blended.
// Corners that do not make a parallelogram are drawn as the one their top-left,
// top-right and bottom-left corners span (every quad an affine transform makes).
void RasterQuad(const PixelTarget& target, const PixelRect& clip, const PixelSource* source,
                const QuadCorners& corners, const QuadUv& uv, SDL_Color color);

// How many pixels RasterQuad computes at once here: 4 where the processor has AVX2,
// else 2. Every count paints the same pixels, bit for bit; RasterQuadPixelsPerStep
// draws with a given one (4 only where it is had) so that tests can compare them.
int RasterPixelsPerStep();
void RasterQuadPixelsPerStep(int pixels, const PixelTarget& target, const PixelRect& clip,
                             const PixelSource* source, const QuadCorners& corners, const QuadUv& uv,
                             SDL_Color color);

// Whether RasterQuad draws the quad texel for texel along its rows (one set of filter
// weights per row: a copy, in effect) rather than filtering every pixel apart.
bool DrawnTexelForTexel(const PixelSource& source, const QuadCorners& corners, const QuadUv& uv);

// Whether the quad stands upright and unturned (its top edge level and its left edge
// plumb, bit for bit): the pixels it paints are then a rectangle,
bool IsUpright(const QuadCorners& corners);
// which this gives (empty when it paints none, or the quad is not upright).
PixelRect UprightQuadPixels(const QuadCorners& corners);
// Every pixel RasterQuad may paint for the quad, turned or not (its bounding box and a
// pixel round it).
PixelRect QuadScanBox(const QuadCorners& corners);

}  // namespace engine::sdl
