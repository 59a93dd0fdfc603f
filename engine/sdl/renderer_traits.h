// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a renderer does with its back buffer at SDL_RenderPresent.
#include <SDL.h>

#include <string>

namespace engine::sdl {

// The GL_RENDERER string of the renderer's OpenGL context; empty for other renderers.
std::string GlRendererName(SDL_Renderer* renderer);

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
enum class RedrawMode { Auto, ChangesOnly, Whole };
bool RedrawsChangesOnly(SDL_Renderer* renderer, RedrawMode mode = RedrawMode::Auto);

}  // namespace engine::sdl
