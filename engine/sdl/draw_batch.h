// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collects textured, tinted quads and hands them to SDL_RenderGeometry in as few
// calls as the drawing order allows: consecutive quads of one texture and one clip
// rectangle become one call, a change of either (a text after a card) starts the next.
#include <SDL.h>

#include <vector>

#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

struct QuadCorners {
    SDL_FPoint topLeft, topRight, bottomRight, bottomLeft;  // drawable pixels
};

struct QuadUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // u0/v0 at the top-left corner
};

class DrawBatch {
  public:
    // Starts collecting; the renderer's clip rectangle is left as it is until SetClip.
    void Begin(SDL_Renderer* renderer);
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

    int Calls() const { return calls_; }
    int Quads() const { return quads_; }

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    PixelRect clip_;
    bool clipSet_ = false;  // whether clip_ is what the renderer has
    bool clipped_ = false;  // the renderer's clip is clip_ (else none)
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0, quads_ = 0;
};

}  // namespace engine::sdl
