// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/layer_cache.h"

#include <algorithm>
#include <cstddef>

#include "engine/sdl/damage.h"
#include "engine/sdl/draw_batch.h"

namespace engine::sdl {

namespace {
constexpr size_t kMaxRepaintRegions = 8;
}  // namespace

LayerCache::~LayerCache() {
    Drop();
}

void LayerCache::Drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    cachedCount_ = 0;
    heavy_ = 0;
    inCache_.clear();
    overCache_.clear();
}

PaintBackground LayerCache::Background() const {
    PaintBackground b;
    b.fill.texture = texture_;
    b.mapped = true;
    b.width = width_;
    b.height = height_;
    return b;
}

void LayerCache::Update(SDL_Renderer* renderer, const std::vector<DrawItem>& items,
                        const std::vector<DrawItem>& shown, const std::vector<int>& shownOf,
                        const std::vector<int>& ages, double layers, const PixelRect& area,
                        int width, int height, FramePainter& painter,
                        const PaintBackground& plain) {
    lastRepaint_ = 0;
    const std::vector<char> wasCached = inCache_;  // indexed like `shown`
    inCache_.assign(items.size(), 0);
    overCache_.assign(items.size(), 1);
    if (texture_ && (width != width_ || height != height_)) Drop();
    if (!texture_) {
        heavy_ = layers > kHeavyLayers ? heavy_ + 1 : 0;
        if (heavy_ < kHeavyFrames) return;
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, width, height);
        if (!texture_) return;
        // Copied pixel for pixel, replacing what is there.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
        width_ = width;
        height_ = height;
    }
    const bool fresh = wasCached.size() != shown.size() || cachedCount_ == 0;

    // What leaves the cache and what joins it: rectangles of it to draw again.
    std::vector<PixelRect> repaint;
    if (fresh) {
        repaint.push_back(area);
    } else {
        std::vector<char> kept(shown.size(), 0);
        for (size_t i = 0; i < items.size(); ++i)
            if (shownOf[i] >= 0 && wasCached[size_t(shownOf[i])]) kept[size_t(shownOf[i])] = 1;
        for (size_t j = 0; j < shown.size(); ++j)
            if (wasCached[j] && !kept[j]) repaint.push_back(shown[j].bounds);  // moved or gone
    }
    // In drawing order: a quad may be in the cache when it was (or has been still long
    // enough) and no quad drawn before it, outside the cache, overlaps it.
    std::vector<PixelRect> outside;
    std::vector<char> stayed(items.size(), 0);  // in the cache before and now
    std::vector<size_t> joining;
    cachedCount_ = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const bool cachedBefore = !fresh && shownOf[i] >= 0 && wasCached[size_t(shownOf[i])];
        bool cached = cachedBefore || ages[i] >= kStillFrames;
        for (size_t k = 0; cached && k < outside.size(); ++k)
            if (Overlaps(outside[k], items[i].bounds)) cached = false;
        if (!cached) {
            outside.push_back(items[i].bounds);
            if (cachedBefore) repaint.push_back(items[i].bounds);
            continue;
        }
        if (!cachedBefore && !fresh) joining.push_back(i);
        stayed[i] = cachedBefore;
        inCache_[i] = 1;
        overCache_[i] = 0;
        ++cachedCount_;
    }
    if (cachedCount_ < kMinQuads) {
        Drop();
        inCache_.assign(items.size(), 0);
        overCache_.assign(items.size(), 1);
        return;
    }
    // A quad joining on top of what the cache holds (no quad that stays in it is drawn
    // after it and overlaps it) is drawn over the cache as it is: a card landing on the
    // deck is one quad, not the deck under it drawn again. The others join by having
    // their rectangle drawn again, and so does one on top that such a rectangle, or a
    // rectangle of what left, overlaps (it would be drawn there twice).
    std::vector<size_t> onTop;
    for (size_t i : joining) {
        bool top = true;
        for (size_t j = i + 1; top && j < items.size(); ++j)
            top = !(stayed[j] && Overlaps(items[j].bounds, items[i].bounds));
        if (top)
            onTop.push_back(i);
        else
            repaint.push_back(items[i].bounds);
    }
    for (bool settled = false; !settled;) {
        settled = true;
        std::vector<PixelRect> merged = repaint;
        for (PixelRect& r : merged) r = Intersect(r, area);
        MergeDamage(merged, kMaxRepaintRegions);
        for (size_t k = 0; k < onTop.size(); ++k) {
            const PixelRect& b = items[onTop[k]].bounds;
            if (std::none_of(merged.begin(), merged.end(),
                             [&b](const PixelRect& r) { return Overlaps(r, b); }))
                continue;
            repaint.push_back(b);
            onTop.erase(onTop.begin() + std::ptrdiff_t(k));
            settled = false;
            break;
        }
    }
    for (PixelRect& r : repaint) r = Intersect(r, area);
    MergeDamage(repaint, kMaxRepaintRegions);
    if (repaint.empty() && onTop.empty()) return;
    SDL_SetRenderTarget(renderer, texture_);
    if (!repaint.empty()) {
        painter.Paint(renderer, items, repaint, plain, true, &inCache_);
        lastRepaint_ = painter.Stats().pixels;
    }
    if (!onTop.empty()) {
        DrawBatch batch;
        batch.Begin(renderer);
        batch.SetClip(area);
        for (size_t i : onTop) {
            const DrawItem& item = items[i];
            batch.Quad(item.texture, item.corners, item.uv, item.color);
            lastRepaint_ += Intersect(item.bounds, area).Area();
        }
        batch.Flush();
        SDL_RenderSetClipRect(renderer, nullptr);
    }
    SDL_SetRenderTarget(renderer, nullptr);
}

}  // namespace engine::sdl
