// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window drawn by the CPU: where OpenGL would be Mesa's CPU rasteriser (no GPU, a
// virtual machine, a remote display), SDL's software renderer keeps the window's
// framebuffer and the textures in plain memory, and the frame painter draws its quads
// into that framebuffer itself (cpu_raster.h) instead of through SDL_RenderGeometry.
//
// Why not the rasteriser: a pixel drawn by llvmpipe costs the CPU 13-17 ns and each
// frame another 0.8 ms, and its library about 50 MB; a pixel drawn here about 1-3 ns,
// and only the drawn rectangles go to the X server (SDL_UpdateWindowSurfaceRects). Why
// not SDL's own software drawing: it turns a clipped quad into a blit whose source is
// rounded to whole texels, so drawing only a frame's changes would shift pixels, and it
// draws a pixel in about 6 ns.
//
// What this needs of SDL's software renderer: its textures of SDL_TEXTUREACCESS_STREAMING
// (TextureAccess, renderer_traits.h) hand out their own pixels when locked, and those
// stay where they are until the texture is destroyed; its target is the window surface.
#include <SDL.h>

#include "engine/sdl/cpu_raster.h"

namespace engine::sdl {

// Whether `renderer` is SDL's software renderer drawing into a window surface of 32-bit
// pixels laid out as ARGB8888 (XRGB: the alpha byte unused), which RasterQuad writes.
bool CpuCanvasSupported(SDL_Renderer* renderer);

// The window surface's pixels, once the renderer's queued drawing (a clear of the
// bars) has reached them; false (and an error line) when there is no such surface.
bool CpuCanvasTarget(SDL_Renderer* renderer, PixelTarget& target);

// The pixels of a streaming ARGB8888 texture, with its scale and blend modes.
bool CpuCanvasSource(SDL_Texture* texture, PixelSource& source);

}  // namespace engine::sdl
