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
// changed, or for a frame that draws the whole canvas over still layers (a panel
// fading in over the table: every frame of the fade is then a copy of the table and
// the layers that fade). Only for renderers that draw only what changed
// (renderer_traits.h).
//
// Its pixels are the window's own: what it must hold is drawn in the target, as a
// frame would draw it, and read back. Drawn into a texture target instead, the same
// quads come out up to 5 levels different at the edges of a deep deck at fractional
// places (a target is rasterised upside down, so the texture coordinates at the pixels
// round differently and the differences add up through the layers); read back, the
// copy is the pixels a whole drawing makes, bit for bit. The rectangles so drawn must
// then be drawn again by the frame (Touched).
//
// A frame brings it up to date in three steps, in this order:
//   Track     every frame, drawn or not: how long each quad has stayed the same;
//   Choose    whether there is a cache, and which quads it holds;
//   Plan      which rectangles of it to draw again, which quads to draw over it;
//   Repaint   draws those in the target and takes them into the cache.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/draw_item.h"
#include "engine/sdl/frame_painter.h"
#include "engine/sdl/pixel_rect.h"

namespace engine::sdl {

// Two listings of consecutive frames matched quad for quad (damage.h).
struct MatchedFrames {
    const std::vector<DrawItem>& items;  // the frame about to be drawn
    const std::vector<DrawItem>& shown;  // the frame drawn last
    // shownOf[i]: the quad of `shown` that items[i] is (same paint, kept in order), or -1.
    const std::vector<int>& shownOf;
};

class LayerCache {
  public:
    LayerCache() = default;
    ~LayerCache();
    LayerCache(const LayerCache&) = delete;
    LayerCache& operator=(const LayerCache&) = delete;

    // How many frames running each quad of the new listing has stayed the same.
    // Called for every listing, also those drawn without the cache or not at all.
    void Track(const std::vector<int>& shownOf);

    // Picks the quads the cache holds, and makes it (a texture of width x height) once
    // frames have been heavy or for a frame drawn `whole`: `layers` is the pixels the
    // last drawing drew per pixel of the area it drew (0 when it drew nothing). False
    // when there is no cache for this frame (not made yet, could not be, or it would
    // hold too little).
    bool Choose(SDL_Renderer* renderer, const MatchedFrames& frames, double layers, bool whole,
                int width, int height);
    // What of the cache no longer shows what it holds (the quads that left, and those
    // joining under others) and the quads that join it on top, within `area`; `damage`:
    // what the frame draws again (a quad on top outside it joins later).
    void Plan(const MatchedFrames& frames, const PixelRect& area,
              const std::vector<PixelRect>& damage);
    // Draws that in the renderer's target (the window): the rectangles from the quads
    // the cache holds over `plain`, then the quads joining on top over the cache's copy;
    // and reads those pixels into the cache.
    void Repaint(SDL_Renderer* renderer, const std::vector<DrawItem>& items,
                 const PixelRect& area, FramePainter& painter, const PaintBackground& plain);
    // The rectangles the last Repaint drew in the target: they show the cache there, not
    // the frame, until the frame draws them again.
    const std::vector<PixelRect>& Touched() const { return touched_; }

    // Forgets what it holds and frees the texture (the target was drawn by other means,
    // resized, or its textures went). The ages are kept.
    void Drop();

    bool Active() const { return texture_ != nullptr && cachedCount_ > 0; }
    // For each quad of the last listing given to Choose: whether the cache draws it.
    const std::vector<char>& InCache() const { return inCache_; }
    // For each quad: whether the frame must draw it over the cache.
    const std::vector<char>& OverCache() const { return overCache_; }
    // The copy of the cache that replaces the canvas colour under those quads.
    PaintBackground Background() const;
    size_t CachedCount() const { return cachedCount_; }
    // Pixels drawn into the cache by the last Repaint (for the stats).
    long long LastRepaint() const { return lastRepaint_; }

    // Frames that draw more than this many pixels per changed pixel are heavy...
    static constexpr double kHeavyLayers = 2.0;
    // ... and this many of them running make the cache.
    static constexpr int kHeavyFrames = 3;
    // Frames a quad must stay unchanged before it goes into the cache.
    static constexpr int kStillFrames = 3;
    // Frames a quad that a changing one pushed out of the cache stays out (on top of those).
    static constexpr int kHeldOutFrames = 60;
    // Holding fewer quads than this (a new scene), the cache is let go.
    static constexpr size_t kMinQuads = 8;

  private:
    bool MakeTexture(SDL_Renderer* renderer, int width, int height);
    void Forget(size_t quads);
    // Reads the rectangles of the target into the cache.
    void Take(SDL_Renderer* renderer, const std::vector<PixelRect>& rects);

    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    int heavy_ = 0;
    size_t cachedCount_ = 0;
    long long lastRepaint_ = 0;
    std::vector<int> ages_;  // per quad of the listing tracked last
    std::vector<char> inCache_, overCache_;
    // Between Choose and Repaint: whether the cache starts over, what it held before
    // (indexed like `shown`), which quads it held and holds, which join it.
    bool fresh_ = false;
    std::vector<char> wasCached_, stayed_;
    std::vector<size_t> joining_, onTop_;
    std::vector<PixelRect> leaving_, repaint_;  // leaving_: quads that left where they stay
    std::vector<PixelRect> onTopRects_, touched_;
    std::vector<char> onTopOnly_;  // per quad: whether it is one of onTop_
    std::vector<uint32_t> pixels_;  // read back, kept for its capacity
};

}  // namespace engine::sdl
