// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One textured, tinted quad of a frame, kept as data: the frame is first listed in
// drawing order, then drawn (only where it differs from the frame on screen, and
// only where no opaque quad above hides it).
#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/sdl/draw_batch.h"
#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

struct DrawItem {
    SDL_Texture* texture = nullptr;
    QuadCorners corners;
    QuadUv uv;
    SDL_Color color{255, 255, 255, 255};
    PixelRect bounds;                // every pixel the quad can touch on the canvas
    std::array<PixelRect, 2> solid;  // pixels it paints with full opacity (may be empty)
    // It reaches past the canvas onto the target's bars, where `bounds` stops: it is
    // drawn only in pieces cut to its bounds, never whole.
    bool spills = false;

    // Same texture, corners, coordinates and tint, bit for bit: the same pixels.
    bool SamePaint(const DrawItem& other) const;
    uint64_t PaintHash() const;
};

// The pixels a quad can touch (a pixel of margin for filtering and rounding), no
// further than `clip`; all of `clip` when a corner is not a finite number.
PixelRect QuadBounds(const QuadCorners& c, const PixelRect& clip);
// Sets item.bounds (on the canvas `area`) and item.spills (past it, within `target`).
void SetBounds(DrawItem& item, const PixelRect& area, const PixelRect& target);

// The same square turned upright (its centre and side kept, drawn the right way
// round), for a picture that looks the same at every angle (CatalogSprite::round):
// the quad then stays the same while its element spins. Any other quad (a rectangle,
// a sheared or degenerate one) is returned as it is: stretched, a round picture is
// an ellipse, which does show its angle.
QuadCorners UprightSquare(const QuadCorners& c);

// A box of pixels a quad paints from the part [s0, s1] x [t0, t1] of its texture
// (within its own coordinates), given in the same units as those: pixels whose centres
// sample that part only, a pixel of margin off. Upright (any multiple of a quarter
// turn) that is all such pixels; turned, a box of them spanning the part's middle
// (most of a card's face for a card of a fanned hand); empty when the quad is no
// parallelogram, is flipped into a line, or is sheared so far that no such box is left.
PixelRect QuadPixelsOfTexturePart(const QuadCorners& c, const QuadUv& uv, float s0, float t0,
                                  float s1, float t1);
// Whether the centres of the box's corner pixels map into [s0, s1] x [t0, t1] of the
// quad's texture (give or take `slack` of the quad's texture span): the quad maps a
// parallelogram, so every pixel of the box then does. False for a quad flipped into a
// line.
bool BoxSamplesTexturePart(const QuadCorners& c, const QuadUv& uv, const PixelRect& box, float s0,
                           float t0, float s1, float t1, float slack = 0);

}  // namespace engine::sdl
