// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collects textured, tinted quads and hands them to SDL_RenderGeometry in as few
// calls as the drawing order allows: consecutive quads of one texture and one clip
// rectangle become one call, a change of either (a text after a card) starts the next.
// On the CPU canvas (cpu_canvas.h) each quad is drawn into the window's pixels at once.
#include <SDL.h>

#include <vector>

#include "engine/sdl/cpu_raster.h"
#include "engine/sdl/pixel_rect.h"
#include "engine/sdl/quad.h"
#include "engine/sdl/resample_cache.h"

namespace engine::sdl {

class DrawBatch {
  public:
    // Starts collecting; the renderer's clip rectangle is left as it is until SetClip.
    // `onCpu`: the quads are drawn by the CPU into the window surface (cpu_canvas.h).
    void Begin(SDL_Renderer* renderer, bool onCpu = false);
    // Quads from now on are clipped to `clip` (drawable pixels), or not at all.
    void SetClip(const PixelRect& clip);
    void ClearClip();
    // A null texture draws the plain colour, blended as a textured quad is.
    void Quad(SDL_Texture* texture, const QuadCorners& corners, const QuadUv& uv, SDL_Color color);
    // The part of the quad inside `rect`, cut as geometry (quad_clip.h) so that it stays
    // in the same call; a quad that cannot be cut so is drawn under a clip rectangle.
    void ClippedQuad(SDL_Texture* texture, const QuadCorners& corners, const QuadUv& uv,
                     SDL_Color color, const PixelRect& rect);
    // Draws what is pending; also called at a change of texture or clip.
    void Flush();

    // Pictures kept filtered at their drawn size, on the CPU canvas.
    ResampleCache& Resampled() { return resampled_; }

    int Calls() const { return calls_; }
    int Quads() const { return quads_; }

  private:
    void RasterOnCpu(SDL_Texture* texture, const QuadCorners& corners, const QuadUv& uv,
                     SDL_Color color, const PixelRect& clip);

    SDL_Renderer* renderer_ = nullptr;
    bool onCpu_ = false;
    PixelTarget target_;    // the window's pixels, on the CPU canvas
    PixelSource source_;    // the pixels of texture_, on the CPU canvas
    bool sourceOk_ = false;
    bool reported_ = false;  // a texture that could not be read was reported
    ResampleCache resampled_;
    SDL_Texture* texture_ = nullptr;
    PixelRect clip_;
    bool clipSet_ = false;  // whether clip_ is what the renderer has
    bool clipped_ = false;  // the renderer's clip is clip_ (else none)
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0, quads_ = 0;
};

}  // namespace engine::sdl
