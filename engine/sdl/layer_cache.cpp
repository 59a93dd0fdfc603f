// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/layer_cache.h"

#include <algorithm>
#include <cstddef>

#include "engine/sdl/damage.h"
#include "engine/core/log.h"
#include "engine/sdl/renderer_traits.h"

namespace engine::sdl {

namespace {
constexpr size_t kMaxRepaintRegions = 8;
// The window's pixels are read back this many at most at a time (whole rows): a cache
// made for a whole window would otherwise pass them through a buffer of ours and one
// of SDL's, each the size of the window, on top of the texture.
constexpr size_t kReadBackPixels = 32 * 1024;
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

bool LayerCache::MakeTexture(SDL_Renderer* renderer, int width, int height) {
    if (texture_) return true;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, TextureAccess(renderer),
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
                        bool whole, int width, int height) {
    const std::vector<DrawItem>& items = frames.items;
    lastRepaint_ = 0;
    touched_.clear();
    if (texture_ && (width != width_ || height != height_)) Drop();
    wasCached_.swap(inCache_);  // indexed like `shown`
    Forget(items.size());
    joining_.clear();
    stayed_.assign(items.size(), 0);
    if (!texture_) {
        heavy_ = layers > kHeavyLayers ? heavy_ + 1 : 0;
        if (heavy_ < kHeavyFrames && !whole) return false;
    }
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
            // It leaves the cache where it stays: that rectangle is drawn again. What
            // pushed it out (a glow pulsing over it) may soon let it back and push it
            // out again, each time drawing and reading it back: it stays out a while.
            if (cachedBefore) {
                leaving_.push_back(items[i].bounds);
                ages_[i] = -kHeldOutFrames;
            }
            continue;
        }
        if (!cachedBefore && !fresh_) joining_.push_back(i);
        stayed_[i] = cachedBefore;
        inCache_[i] = 1;
        overCache_[i] = 0;
        ++cachedCount_;
    }
    if (cachedCount_ < kMinQuads || !MakeTexture(renderer, width, height)) {
        Drop();
        Forget(items.size());
        return false;
    }
    return true;
}

void LayerCache::Plan(const MatchedFrames& frames, const PixelRect& area,
                      const std::vector<PixelRect>& damage) {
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
    // One on top that this frame does not draw over waits: joining would have its
    // rectangle drawn twice and read back for nothing (a banner that stops pulsing
    // while the glow turns elsewhere). It may wait when no quad after it stays in the
    // cache over it (last ones first, so that those before them may wait too).
    for (size_t k = onTop_.size(); k-- > 0;) {
        const size_t i = onTop_[k];
        const PixelRect& b = items[i].bounds;
        if (std::any_of(damage.begin(), damage.end(),
                        [&b](const PixelRect& r) { return Overlaps(r, b); }))
            continue;
        bool under = false;
        for (size_t j = i + 1; !under && j < items.size(); ++j)
            under = inCache_[j] && Overlaps(items[j].bounds, b);
        if (under) continue;
        inCache_[i] = 0;
        overCache_[i] = 1;
        --cachedCount_;
        onTop_.erase(onTop_.begin() + std::ptrdiff_t(k));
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
    touched_.clear();
    if (!repaint_.empty()) {
        painter.Paint(renderer, items, repaint_, plain, true, &inCache_);
        lastRepaint_ = painter.Stats().pixels;
        Take(renderer, repaint_);
    }
    if (!onTop_.empty()) {
        // Over the cache's copy, so that they are drawn as a frame would draw them.
        onTopRects_.clear();
        onTopOnly_.assign(items.size(), 0);
        for (size_t i : onTop_) {
            onTopRects_.push_back(Intersect(items[i].bounds, area));
            onTopOnly_[i] = 1;
        }
        MergeDamage(onTopRects_, kMaxRepaintRegions);
        painter.Paint(renderer, items, onTopRects_, Background(), true, &onTopOnly_);
        lastRepaint_ += painter.Stats().pixels;
        Take(renderer, onTopRects_);
    }
}

void LayerCache::Take(SDL_Renderer* renderer, const std::vector<PixelRect>& rects) {
    for (const PixelRect& r : rects) {
        if (r.Empty()) continue;
        const SDL_Rect rect = r.ToSdl();
        const int rows = std::min(rect.h, std::max(1, int(kReadBackPixels / size_t(rect.w))));
        pixels_.resize(size_t(rect.w) * size_t(rows));
        bool taken = true;
        for (int y = rect.y; taken && y < rect.y + rect.h; y += rows) {
            const SDL_Rect strip{rect.x, y, rect.w, std::min(rows, rect.y + rect.h - y)};
            taken = SDL_RenderReadPixels(renderer, &strip, SDL_PIXELFORMAT_ARGB8888,
                                         pixels_.data(), strip.w * 4) == 0 &&
                    SDL_UpdateTexture(texture_, &strip, pixels_.data(), strip.w * 4) == 0;
        }
        if (!taken) {
            // What the cache holds there is unknown now: start it over next frame.
            Log::Error("Layer cache: the window's pixels were not taken into it: ", SDL_GetError());
            cachedCount_ = 0;
            inCache_.clear();
        }
        touched_.push_back(r);
    }
}

}  // namespace engine::sdl
