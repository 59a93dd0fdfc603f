// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a renderer does with its back buffer at SDL_RenderPresent.
#include <SDL.h>

#include <string>

namespace engine::sdl {

// The GL_RENDERER string of the renderer's OpenGL context; empty for other renderers.
std::string GlRendererName(SDL_Renderer* renderer);
// Whether that names one of Mesa's CPU rasterisers (llvmpipe, softpipe).
bool IsCpuRasteriser(const std::string& glRenderer);
// Whether the renderer is SDL's software renderer.
bool IsSoftwareRenderer(SDL_Renderer* renderer);

// Whether a frame may draw only what changed since the last one, clipped to the
// changed rectangles: the back buffer must still hold the last frame after a present,
// and a clipped quad must paint exactly the pixels it paints unclipped.
//
// True for OpenGL on Mesa's CPU rasterisers (llvmpipe, softpipe): they copy the back
// buffer to the window rather than swap it, clip with the scissor test, and are where
// filling pixels is the cost of a frame. False on a GPU (it may flip buffers, and a
// whole frame costs it next to nothing) and for SDL's software renderer: it keeps its
// frame, but turns an upright quad into a scaled blit whose source rectangle is
// rounded to whole texels once clipped, so a clipped quad comes out shifted.
//
// `mode` other than Auto makes the choice (a test drawing changes only on any
// renderer); QUORVEL_PARTIAL_REDRAW=0 or =1 overrides both (for comparisons).
// On the CPU canvas (cpu_canvas.h, `onCpu`) quads are cut exactly: Auto is true.
enum class RedrawMode { Auto, ChangesOnly, Whole };
bool RedrawsChangesOnly(SDL_Renderer* renderer, RedrawMode mode = RedrawMode::Auto,
                        bool onCpu = false);

// The access textures are made with: streaming on SDL's software renderer, whose
// streaming textures lend the CPU canvas their pixels (and cost nothing more there);
// static elsewhere, where streaming would keep a second copy in memory.
SDL_TextureAccess TextureAccess(SDL_Renderer* renderer);

// A texture of the surface's pixels, made with TextureAccess, ARGB8888 where streaming.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine::sdl
