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
    wasCached_.clear();
}

void LayerCache::Forget(size_t quads) {
    cachedCount_ = 0;
    inCache_.assign(quads, 0);
    overCache_.assign(quads, 1);
}

PaintBackground LayerCache::Background() const {
    PaintBackground b;
    b.fill.texture = texture_;
    b.mapped = true;
    b.width = width_;
    b.height = height_;
    return b;
}

void LayerCache::Track(const std::vector<int>& shownOf) {
    std::vector<int> ages(shownOf.size(), 0);
    for (size_t i = 0; i < shownOf.size(); ++i)
        if (shownOf[i] >= 0 && size_t(shownOf[i]) < ages_.size())
            ages[i] = ages_[size_t(shownOf[i])] + 1;
    ages_.swap(ages);
}

bool LayerCache::MakeTexture(SDL_Renderer* renderer, double layers, int width, int height) {
    if (texture_ && (width != width_ || height != height_)) Drop();
    if (texture_) return true;
    heavy_ = layers > kHeavyLayers ? heavy_ + 1 : 0;
    if (heavy_ < kHeavyFrames) return false;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 width, height);
    if (!texture_) return false;
    // Copied pixel for pixel, replacing what is there.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    return true;
}

bool LayerCache::Choose(SDL_Renderer* renderer, const MatchedFrames& frames, double layers,
                        int width, int height) {
    const std::vector<DrawItem>& items = frames.items;
    lastRepaint_ = 0;
    wasCached_.swap(inCache_);  // indexed like `shown`
    Forget(items.size());
    joining_.clear();
    stayed_.assign(items.size(), 0);
    if (!MakeTexture(renderer, layers, width, height)) return false;
    fresh_ = wasCached_.size() != frames.shown.size() ||
             std::none_of(wasCached_.begin(), wasCached_.end(), [](char c) { return c != 0; });

    // In drawing order: a quad may be in the cache when it was (or has been still long
    // enough) and no quad drawn before it, outside the cache, overlaps it.
    std::vector<PixelRect> outside;
    leaving_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const int s = frames.shownOf[i];
        const bool cachedBefore = !fresh_ && s >= 0 && wasCached_[size_t(s)];
        bool cached = cachedBefore || ages_[i] >= kStillFrames;
        for (size_t k = 0; cached && k < outside.size(); ++k)
            if (Overlaps(outside[k], items[i].bounds)) cached = false;
        if (!cached) {
            outside.push_back(items[i].bounds);
            // It leaves the cache where it stays: that rectangle is drawn again.
            if (cachedBefore) leaving_.push_back(items[i].bounds);
            continue;
        }
        if (!cachedBefore && !fresh_) joining_.push_back(i);
        stayed_[i] = cachedBefore;
        inCache_[i] = 1;
        overCache_[i] = 0;
        ++cachedCount_;
    }
    if (cachedCount_ < kMinQuads) {
        Drop();
        Forget(items.size());
        return false;
    }
    return true;
}

void LayerCache::Plan(const MatchedFrames& frames, const PixelRect& area) {
    const std::vector<DrawItem>& items = frames.items;
    onTop_.clear();
    repaint_.clear();
    if (fresh_) {
        repaint_.assign(1, area);
        return;
    }
    // What was in the cache and is no more in the listing where it was: moved or gone.
    std::vector<char> kept(frames.shown.size(), 0);
    for (size_t i = 0; i < items.size(); ++i)
        if (frames.shownOf[i] >= 0 && wasCached_[size_t(frames.shownOf[i])])
            kept[size_t(frames.shownOf[i])] = 1;
    for (size_t j = 0; j < frames.shown.size(); ++j)
        if (wasCached_[j] && !kept[j]) repaint_.push_back(frames.shown[j].bounds);
    repaint_.insert(repaint_.end(), leaving_.begin(), leaving_.end());
    // A quad joining on top of what the cache holds (no quad that stays in it is drawn
    // after it and overlaps it) is drawn over the cache as it is: a card landing on the
    // deck is one quad, not the deck under it drawn again. The others join by having
    // their rectangle drawn again, and so does one on top that such a rectangle, or a
    // rectangle of what left, overlaps (it would be drawn there twice).
    for (size_t i : joining_) {
        bool top = true;
        for (size_t j = i + 1; top && j < items.size(); ++j)
            top = !(stayed_[j] && Overlaps(items[j].bounds, items[i].bounds));
        if (top)
            onTop_.push_back(i);
        else
            repaint_.push_back(items[i].bounds);
    }
    for (bool settled = false; !settled;) {
        settled = true;
        std::vector<PixelRect> merged = repaint_;
        for (PixelRect& r : merged) r = Intersect(r, area);
        MergeDamage(merged, kMaxRepaintRegions);
        for (size_t k = 0; k < onTop_.size(); ++k) {
            const PixelRect& b = items[onTop_[k]].bounds;
            if (std::none_of(merged.begin(), merged.end(),
                             [&b](const PixelRect& r) { return Overlaps(r, b); }))
                continue;
            repaint_.push_back(b);
            onTop_.erase(onTop_.begin() + std::ptrdiff_t(k));
            settled = false;
            break;
        }
    }
    for (PixelRect& r : repaint_) r = Intersect(r, area);
    MergeDamage(repaint_, kMaxRepaintRegions);
}

void LayerCache::Repaint(SDL_Renderer* renderer, const std::vector<DrawItem>& items,
                         const PixelRect& area, FramePainter& painter,
                         const PaintBackground& plain) {
    lastRepaint_ = 0;
    if (repaint_.empty() && onTop_.empty()) return;
    SDL_SetRenderTarget(renderer, texture_);
    if (!repaint_.empty()) {
        painter.Paint(renderer, items, repaint_, plain, true, &inCache_);
        lastRepaint_ = painter.Stats().pixels;
    }
    if (!onTop_.empty()) {
        DrawBatch batch;
        batch.Begin(renderer);
        batch.SetClip(area);
        for (size_t i : onTop_) {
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
