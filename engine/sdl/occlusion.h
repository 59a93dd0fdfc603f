// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is left of a quad's pixels once the opaque parts of quads drawn over it are
// taken away: only those pixels need drawing, since an opaque pixel on top hides
// whatever was blended under it. The left-over is kept as a few rectangles (used
// as clip rectangles); when more would be needed the rest is kept whole, which
// draws more than necessary but never less.
#include <cstddef>
#include <vector>

#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

// Removes `cover` from the set of disjoint rectangles `pieces`; stops splitting (and
// leaves `pieces` as they were) when the result would hold more than maxPieces.
void SubtractCover(std::vector<PixelRect>& pieces, const PixelRect& cover, size_t maxPieces);

}  // namespace engine::sdl
