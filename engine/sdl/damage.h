// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where two listings of a frame (the one on screen and the next) differ: the
// rectangles that must be drawn again for the screen to show the next one.
//
// A quad painted in both, with the same paint, changes nothing as long as the
// quads common to both keep their order: the pixels outside every changed quad are
// then painted by the same quads in the same order. So the damage is the bounds of
// the quads found in only one of the listings, plus those of the common quads
// that changed places (the fewest that must, found as a longest run in order).
#include <cstddef>
#include <vector>

#include "engine/sdl/draw_item.h"
#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

// When `shownOf` is given it gets, for each quad of `next`, the index of the quad of
// `shown` it is (same paint, kept in order), or -1.
std::vector<PixelRect> FindDamage(const std::vector<DrawItem>& shown,
                                  const std::vector<DrawItem>& next,
                                  std::vector<int>* shownOf = nullptr);

// Joins rectangles into at most maxRects that do not overlap and hold every pixel
// of the input: overlapping ones, and ones whose joint box wastes little, become
// their joint box; then the pair whose box adds the least until few enough.
// joinSlack: the pixels a joint box may add over its two parts and still be worth one
// rectangle (drawing: a few draw calls' setup).
inline constexpr long long kDamageJoinSlack = 48 * 48;
void MergeDamage(std::vector<PixelRect>& rects, size_t maxRects,
                 long long joinSlack = kDamageJoinSlack);

// What a frame must draw for the target to show `next` when it shows `shown`.
struct FrameDamage {
    // Rectangles that do not overlap (at most maxRegions), or `area` alone when whole;
    // empty when nothing differs.
    std::vector<PixelRect> regions;
    // For each quad of `next`, as FindDamage gives it.
    std::vector<int> shownOf;
    // The whole target is drawn: it was asked for, the renderer does not keep its frame
    // (`changesOnly` false) and something differs, or the changes cover most of `area`.
    bool whole = false;
};
FrameDamage PlanDamage(const std::vector<DrawItem>& shown, const std::vector<DrawItem>& next,
                       const PixelRect& area, size_t maxRegions, bool wholeAsked,
                       bool changesOnly);

}  // namespace engine::sdl
