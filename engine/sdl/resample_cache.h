// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures kept filtered at the size they are drawn, for the CPU canvas (cpu_canvas.h).
//
// An upright picture drawn at another size than its pixels (the felt stretched twice
// over the table; a card, a panel or a button a fraction of a texel off its picture's
// size) costs RasterQuad a filtering per pixel, about ten times a copy. Most such
// quads are drawn again where they were, frame after frame: the felt under every
// change, a card at rest under the one sliding over it, a panel while it fades. Such
// a quad is drawn instead from its filtered pixels, kept at the size it is drawn:
// RasterQuad's own texels, computed once in the window's coordinates (PixelTarget's
// origin), so every pixel is the same bit for bit, then tinted and blended as the quad
// is (the tint may change: a fade keeps its pictures).
//
// A turned quad (a card of a fanned hand) is kept too when it is blended: in its box, the
// pixels it does not paint clear, which blending leaves as they are.
//
// Only pictures whose pixels stay as they are while their texture lives are kept (the
// atlas's pages: SetStill); Forget drops everything when those textures go. A quad is
// kept the second frame it is drawn in, so a card sliding (drawn once at each place)
// costs nothing more; past the budget the least recently drawn are dropped.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/sdl/cpu_raster.h"

namespace engine::sdl {

// Pixels in memory pages of their own, zeroed, given back to the system when dropped:
// kept in the heap, the freed pictures of every size would leave it fragmented and the
// process larger than what it keeps.
class TexelPages {
  public:
    TexelPages() = default;
    // Null data() when the memory could not be had.
    explicit TexelPages(size_t count);
    ~TexelPages();
    TexelPages(TexelPages&& other) noexcept { *this = std::move(other); }
    TexelPages& operator=(TexelPages&& other) noexcept;
    TexelPages(const TexelPages&) = delete;
    TexelPages& operator=(const TexelPages&) = delete;

    uint32_t* data() const { return data_; }
    size_t size() const { return count_; }
    size_t Bytes() const { return count_ * sizeof(uint32_t); }

  private:
    uint32_t* data_ = nullptr;
    size_t count_ = 0;
};

class ResampleCache {
  public:
    // How many windows' worth of pixels may be kept: the felt and as much again.
    static constexpr int kBudgetWindows = 2;
    // Smaller quads cost little to filter and would only crowd the cache.
    static constexpr long long kMinPixels = 256;

    // Textures whose pixels do not change until Forget (a copy is taken).
    void SetStill(const std::vector<SDL_Texture*>& textures);
    // The still textures are gone (or changed): nothing kept is drawn again.
    void Forget();
    // The next frame, drawn into `window`: the budget follows its size.
    void BeginFrame(const PixelTarget& window);
    // Draws the quad from its kept pixels, keeping them first when this is the second
    // frame that draws it. False, drawing nothing, for a quad that is not kept: the
    // caller draws it (a first sight, a texture not still, a quad turned and copied,
    // drawn texel for texel already, or too small).
    bool Draw(const PixelTarget& target, const PixelRect& clip, SDL_Texture* texture,
              const PixelSource& source, const QuadCorners& corners, const QuadUv& uv,
              SDL_Color color);

    size_t Bytes() const { return bytes_; }
    size_t Entries() const { return entries_.size(); }
    long long Hits() const { return hits_; }
    long long Fills() const { return fills_; }

  private:
    // What decides a quad's kept pixels: the texture, its sampling and blending (a
    // turned quad's box is kept for blending only), the quad's place (top-left,
    // top-right and bottom-left corners; the fourth is implied) and its texture
    // coordinates. Compared bit for bit.
    struct Key {
        SDL_Texture* texture = nullptr;
        float corners[6] = {};
        float uv[4] = {};
        bool linear = false, blend = false;
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        PixelRect rect;  // the pixels the quad paints
        TexelPages texels;
        bool opaque = false;
        unsigned long long lastFrame = 0;
    };
    // True when the quad was drawn in an earlier frame (and notes this one).
    bool SeenBefore(const Key& key);
    // Null when there is no memory for it.
    Entry* Fill(const Key& key, const PixelRect& rect, const PixelSource& source,
                const QuadCorners& corners, const QuadUv& uv);
    // Drops the least recently drawn until `bytes` more fit the budget.
    void MakeRoom(size_t bytes);

    std::vector<SDL_Texture*> still_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, unsigned long long, KeyHash> seen_;  // the frame each was last drawn in
    size_t bytes_ = 0, budget_ = 0;
    unsigned long long frame_ = 0;
    long long hits_ = 0, fills_ = 0;
};

}  // namespace engine::sdl
