// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws a listed frame (draw_item.h) into the renderer inside chosen regions only.
//
// Each region is filled with the canvas colour where nothing opaque will cover it,
// then each quad is drawn only in what of it lies in the region and is not hidden
// under the opaque part of a later quad. A deck of thirty cards costs about as much
// as its top card and the rims of the ones under it.
//
// Where the renderer clips exactly (renderer_traits.h) quads are cut to those parts
// as geometry (quad_clip.h), so the whole frame stays a handful of calls. Elsewhere
// a quad is only left out when hidden whole, and otherwise drawn whole, clipped to
// its region by the renderer.
// A quad that reaches past the canvas onto a letterbox bar is always cut: drawn whole,
// it would paint the bar.
#include <SDL.h>

#include <vector>

#include "engine/sdl/draw_batch.h"
#include "engine/sdl/draw_item.h"
#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

struct PaintStats {
    int regions = 0;
    int quads = 0;         // quad pieces handed to the renderer
    int hidden = 0;        // quads left out of a region: wholly under opaque ones
    int geometryCalls = 0;
    long long pixels = 0;  // sum of the pieces drawn in: the filling work
};

// What shows where no quad paints: a colour drawn from an opaque white texture part
// (`fill`'s texture, uv and colour; corners ignored), or, when `mapped`, a picture of
// the whole target (a texture of width x height, copied pixel for pixel, its blend
// mode none and sampling nearest).
struct PaintBackground {
    DrawItem fill;
    bool mapped = false;
    int width = 0, height = 0;
    bool shown = false;  // the target shows it already in the regions: nothing is filled
};

class FramePainter {
  public:
    // `regions` must not overlap each other. When `only` is given, the quads i with
    // only[i] false are left out (and hide nothing). Over a mapped background, a plain
    // black quad drawn first in a region and over all of it (a fade's dark overlay)
    // is not drawn: the copy is darkened by its alpha instead, which rounds a channel
    // at most 1 level off the blend at times.
    void Paint(SDL_Renderer* renderer, const std::vector<DrawItem>& items,
               const std::vector<PixelRect>& regions, const PaintBackground& background,
               bool exactClips, const std::vector<char>* only = nullptr);
    const PaintStats& Stats() const { return stats_; }
    // Whether the quads are drawn by the CPU into the window's pixels (cpu_canvas.h).
    void SetOnCpu(bool onCpu) { onCpu_ = onCpu; }
    // Pictures kept filtered at their drawn size there (resample_cache.h).
    ResampleCache& Resampled() { return batch_.Resampled(); }

  private:
    struct Cover {
        size_t item;
        PixelRect rect;
    };
    void PaintRegion(const std::vector<DrawItem>& items, const PixelRect& region,
                     const PaintBackground& background, const std::vector<char>* only);
    // `copyTint`: what a copy of a mapped background is multiplied by.
    void Fill(const PixelRect& piece, const PaintBackground& background, SDL_Color copyTint);

    SDL_Renderer* renderer_ = nullptr;
    bool exactClips_ = true;
    bool onCpu_ = false;
    DrawBatch batch_;
    std::vector<Cover> covers_, inRegion_;
    std::vector<PixelRect> pieces_;
    PaintStats stats_;
};

}  // namespace engine::sdl
