#pragma once
// Every picture of the catalog in one texture, so that a frame of cards, buttons and
// panels is drawn with a handful of geometry calls.
//
// Laid out once per window scale: each picture gets its place at its catalog size
// times `rasterScale` (pixels per canvas unit), 2 px of transparent padding apart
// (the software renderer samples nearest-neighbour, OpenGL linearly; neither may
// bleed into a neighbour). The page also holds a white block for plain rectangles
// and a magenta block that stands in for unknown pictures.
//
// Pictures are rasterised from their SVG either all at once (Build: the page stays
// in memory, for tests and tools) or on first use (Layout, then Prepare with the
// names a frame needs: only what the first scene shows delays the first frame).
#include <SDL.h>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/atlas_packer.h"
#include "engine/sdl/pixel_image.h"
#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

// Part of the page in texture coordinates; empty when u1 <= u0.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool Empty() const { return !(u1 > u0 && v1 > v0); }
};

struct AtlasRegion {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v down
    int x = 0, y = 0, w = 0, h = 0;        // pixels in the page
    float aspect = 1;                      // width / height of the picture
    bool ready = false;                    // rasterised and in the texture
    // Where it is fully opaque (OpaqueCross), a texel in from the edges so that linear
    // filtering there still reads opaque texels only.
    std::array<UvBox, 2> solid;
};

class SpriteAtlas {
  public:
    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Places every picture of the catalog (files spriteDir/NAME.svg) without drawing
    // any. When the page would exceed maxTextureSize the scale is lowered until it
    // fits. uvInset (texels) keeps linear filtering off the padding at the pictures'
    // edges (a faint seam otherwise); nearest sampling wants none, or it loses an edge.
    void Layout(const std::string& spriteDir, float rasterScale, int maxTextureSize,
                float uvInset = 0);
    // Layout, then every picture rasterised into the page in memory. A picture that
    // cannot be read is left out (drawn as the placeholder), with one error line.
    void Build(const std::string& spriteDir, float rasterScale, int maxTextureSize,
               float uvInset = 0);
    // Creates the texture: the page when built, else a transparent one with the
    // white and magenta blocks.
    bool Upload(SDL_Renderer* renderer);
    // Rasterises the named pictures not drawn yet (on a few threads) and puts them
    // into the texture; unknown names are ignored, unreadable ones are dropped with
    // one error line each. Returns how many were added.
    int Prepare(const std::vector<std::string>& names);
    // Takes pictures rasterised ahead (see SpritePreload); those of another size than
    // their place (made for another scale) are ignored. Returns how many were taken.
    int Adopt(std::vector<RasterJob>& pictures);

    // Null for a name that has no picture (unknown, or failed to load).
    const AtlasRegion* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const AtlasRegion& White() const { return white_; }
    const AtlasRegion& Placeholder() const { return placeholder_; }
    SDL_Texture* Texture() const { return texture_; }
    // The page in memory (after Build only).
    const PixelImage& Page() const { return page_; }
    float RasterScale() const { return rasterScale_; }
    size_t SpriteCount() const { return regions_.size(); }
    size_t ReadyCount() const;
    const std::vector<std::string>& Failures() const { return failures_; }

  private:
    // Rasterises regions_[names] in parallel; calls place(name, picture) for each.
    template <typename Place>
    void Rasterize(const std::vector<std::string>& names, Place place);
    void UploadPicture(const AtlasRegion& r, const PixelImage& picture);
    void SetSolid(AtlasRegion& r, const std::array<PixelBox, 2>& cross) const;

    std::string spriteDir_;
    std::map<std::string, AtlasRegion, std::less<>> regions_;
    AtlasRegion white_, placeholder_;
    PixelImage page_;
    int pageWidth_ = 0, pageHeight_ = 0;
    SDL_Texture* texture_ = nullptr;
    float rasterScale_ = 0, uvInset_ = 0;
    std::vector<std::string> failures_;
};

// Where the pictures are: $QUORVEL_ASSETS_DIR, else assets/ beside the executable
// (or one level up), else the source tree's assets/.
std::string FindAssetDir();

}  // namespace engine::sdl
