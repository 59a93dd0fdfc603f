// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cutting a textured quad down to a rectangle of pixels as geometry, so that quads
// clipped to many different rectangles still go to the renderer in one call (a clip
// rectangle per piece would make each piece a call of its own, and each call costs a
// CPU rasteriser a state change).
#include <SDL.h>

#include <vector>

#include "engine/sdl/draw_batch.h"
#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

// Appends the triangles of the part of the quad inside `rect`, texture coordinates
// carried along the cut edges. The pixels drawn are those the whole quad draws there:
// the cut runs along pixel edges, and a parallelogram's texture mapping is the same
// affine map on either side of any cut. False for a quad that is no parallelogram
// (not from an affine transform), with nothing appended.
bool AppendClippedQuad(const QuadCorners& c, const QuadUv& uv, SDL_Color color,
                       const PixelRect& rect, std::vector<SDL_Vertex>& vertices,
                       std::vector<int>& indices);

}  // namespace engine::sdl
