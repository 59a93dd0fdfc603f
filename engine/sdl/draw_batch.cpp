// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/draw_batch.h"

#include "engine/sdl/quad_clip.h"

namespace engine::sdl {

void DrawBatch::Begin(SDL_Renderer* renderer) {
    renderer_ = renderer;
    texture_ = nullptr;
    clipSet_ = false;
    vertices_.clear();
    indices_.clear();
    calls_ = quads_ = 0;
}

void DrawBatch::SetClip(const PixelRect& clip) {
    if (clipSet_ && clipped_ && clip == clip_) return;
    Flush();
    clip_ = clip;
    clipSet_ = clipped_ = true;
    const SDL_Rect r = clip.ToSdl();
    SDL_RenderSetClipRect(renderer_, &r);
}

void DrawBatch::ClearClip() {
    if (clipSet_ && !clipped_) return;
    Flush();
    clipSet_ = true;
    clipped_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawBatch::ClippedQuad(SDL_Texture* texture, const QuadCorners& c, const QuadUv& uv,
                            SDL_Color color, const PixelRect& rect) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    if (AppendClippedQuad(c, uv, color, rect, vertices_, indices_)) {
        ++quads_;
        return;
    }
    const bool wasClipped = clipped_;
    const PixelRect was = clip_;
    SetClip(rect);
    Quad(texture, c, uv, color);
    if (wasClipped)
        SetClip(was);
    else
        ClearClip();
}

void DrawBatch::Quad(SDL_Texture* texture, const QuadCorners& c, const QuadUv& uv,
                     SDL_Color color) {
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({c.topLeft, color, {uv.u0, uv.v0}});
    vertices_.push_back({c.topRight, color, {uv.u1, uv.v0}});
    vertices_.push_back({c.bottomRight, color, {uv.u1, uv.v1}});
    vertices_.push_back({c.bottomLeft, color, {uv.u0, uv.v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    ++quads_;
}

void DrawBatch::Flush() {
    if (vertices_.empty()) return;
    // Quads without a texture blend by the renderer's drawing mode, which others set.
    if (!texture_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine::sdl
