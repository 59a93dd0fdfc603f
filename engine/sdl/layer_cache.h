// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quads that stay still, drawn once into a texture the size of the target, so
// that a frame redraws what moved over them by copying their pixels back instead of
// drawing every layer under it again: the deck under a card that slides onto it
// becomes one copy, not thirty cards and their shadows.
//
// The cache holds the picture of a set of quads (those unchanged for a few frames),
// in their drawing order, over the canvas colour. A frame using it draws each changed
// region as a copy of the cache, then the quads not in the cache, in order. That is
// the frame a whole drawing makes as long as no quad outside the cache is drawn
// before a quad in it that it overlaps; a quad that would break that stays out of
// the cache. A quad leaving the cache (it moved, changed or went) or joining it has
// its rectangle of the cache drawn again from the quads the cache then holds; one
// joining on top of them (a card landing on the deck) is drawn over the cache instead.
//
// It is made only when it pays: once frames keep drawing several layers under what
// changed. Only for renderers that draw only what changed (renderer_traits.h).
#include <SDL.h>

#include <vector>

#include "engine/sdl/draw_item.h"
#include "engine/sdl/frame_painter.h"
#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

class LayerCache {
  public:
    LayerCache() = default;
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // Brings the cache up to date for `items`, the frame about to be drawn. `shown`
    // is the frame drawn last (what the previous call was given); shownOf[i] is the
    // quad of `shown` that items[i] is (or -1), ages[i] how many frames running it has
    // been there unchanged. `layers`: pixels the last drawing drew per pixel of the
    // area it drew (0 when it drew nothing), which decides whether to make the cache.
    void Update(SDL_Renderer* renderer, const std::vector<DrawItem>& items,
                const std::vector<DrawItem>& shown, const std::vector<int>& shownOf,
                const std::vector<int>& ages, double layers, const PixelRect& area,
                int width, int height, FramePainter& painter, const PaintBackground& plain);
    // Forgets what it holds and frees the texture (the target was drawn by other means,
    // resized, or its textures went).
    void Drop();

    bool Active() const { return texture_ != nullptr && cachedCount_ > 0; }
    // For each quad of the last listing given to Update: whether the cache draws it.
    const std::vector<char>& InCache() const { return inCache_; }
    // For each quad: whether the frame must draw it over the cache.
    const std::vector<char>& OverCache() const { return overCache_; }
    // The copy of the cache that replaces the canvas colour under those quads.
    PaintBackground Background() const;
    size_t CachedCount() const { return cachedCount_; }
    // Pixels drawn into the cache by the last Update (for the stats).
    long long LastRepaint() const { return lastRepaint_; }

    // Frames that draw more than this many pixels per changed pixel are heavy...
    static constexpr double kHeavyLayers = 2.0;
    // ... and this many of them running make the cache.
    static constexpr int kHeavyFrames = 3;
    // Frames a quad must stay unchanged before it goes into the cache.
    static constexpr int kStillFrames = 3;
    // Holding fewer quads than this (a new scene), the cache is let go.
    static constexpr size_t kMinQuads = 8;

  private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    int heavy_ = 0;
    size_t cachedCount_ = 0;
    long long lastRepaint_ = 0;
    std::vector<char> inCache_, overCache_;
};

}  // namespace engine::sdl
