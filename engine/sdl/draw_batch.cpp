// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/draw_batch.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/sdl/cpu_canvas.h"
#include "engine/sdl/quad_clip.h"

namespace engine::sdl {

// Turns a sequence of quads into SDL_RenderGeometry calls, or into pixels written straight to a
// CPU target when one could be obtained. On the renderer path quads gather in vertices_ and
// indices_ under one texture and one clip, and a change of either flushes first, so drawing order
// holds. On the CPU path nothing is queued: RasterOnCpu draws each quad at once and the clip is
// only remembered. Begin comes before any quad and drops what was still pending; Flush must follow
// the last quad, or the final run is not drawn.
void DrawBatch::Begin(SDL_Renderer* renderer, bool onCpu) {
    renderer_ = renderer;
    // Whatever the renderer queued (the bars' clear) reaches the pixels first.
    onCpu_ = onCpu && CpuCanvasTarget(renderer, target_);
    if (onCpu_) resampled_.BeginFrame(target_);
    sourceOk_ = false;
    texture_ = nullptr;
    clipSet_ = false;
    vertices_.clear();
    indices_.clear();
    calls_ = quads_ = 0;
}

void DrawBatch::SetClip(const PixelRect& clip) {
    // Until the first clip call after Begin the renderer's own clip is unknown, so even a
    // rectangle equal to clip_ is sent.
    if (clipSet_ && clipped_ && clip == clip_) return;
    Flush();
    clip_ = clip;
    clipSet_ = clipped_ = true;
    if (onCpu_) return;
    const SDL_Rect r = clip.ToSdl();
    SDL_RenderSetClipRect(renderer_, &r);
}

void DrawBatch::ClearClip() {
    if (clipSet_ && !clipped_) return;
    Flush();
    clipSet_ = true;
    clipped_ = false;
    if (!onCpu_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawBatch::ClippedQuad(SDL_Texture* texture, const QuadCorners& c, const QuadUv& uv,
                            SDL_Color color, const PixelRect& rect) {
    if (onCpu_) {
        // Drawn only inside the rectangle, pixel for pixel as it is drawn whole.
        RasterOnCpu(texture, c, uv, color, clipped_ ? Intersect(rect, clip_) : rect);
        return;
    }
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    if (AppendClippedQuad(c, uv, color, rect, vertices_, indices_)) {
        ++quads_;
        return;
    }
    // SetClip overwrites this state, so it is copied first. Restoring a different clip flushes,
    // which draws the quad while rect still applies.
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
    if (onCpu_) {
        RasterOnCpu(texture, c, uv, color,
                    clipped_ ? clip_ : PixelRect{0, 0, target_.width, target_.height});
        return;
    }
    if (texture != texture_) {
        Flush();
        texture_ = texture;
    }
    // Indices count from the vertices already queued: with 8 pending, the quad adds 8, 9, 10 and
    // 8, 10, 11, two triangles sharing a diagonal.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({c.topLeft, color, {uv.u0, uv.v0}});
    vertices_.push_back({c.topRight, color, {uv.u1, uv.v0}});
    vertices_.push_back({c.bottomRight, color, {uv.u1, uv.v1}});
    vertices_.push_back({c.bottomLeft, color, {uv.u0, uv.v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    ++quads_;
}

void DrawBatch::RasterOnCpu(SDL_Texture* texture, const QuadCorners& c, const QuadUv& uv,
                            SDL_Color color, const PixelRect& clip) {
    // A run of quads with one readable texture looks its pixels up once; an unreadable one is
    // tried again at each quad, but reported_ keeps that to one error line.
    if (texture != texture_ || (!sourceOk_ && texture)) {
        texture_ = texture;
        sourceOk_ = texture && CpuCanvasSource(texture, source_);
        if (texture && !sourceOk_ && !std::exchange(reported_, true))
            Log::Error("Window: a texture's pixels cannot be read to draw them: ", SDL_GetError());
    }
    if (texture && !sourceOk_) return;
    ++quads_;
    if (texture && resampled_.Draw(target_, clip, texture, source_, c, uv, color)) return;
    RasterQuad(target_, clip, texture ? &source_ : nullptr, c, uv, color);
}

void DrawBatch::Flush() {
    // Also the way out on the CPU canvas, where no vertices are queued.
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
