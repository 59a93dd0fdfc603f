#pragma once
// Every picture of the catalog in one texture, so that a frame of cards, buttons and
// panels is drawn with a handful of geometry calls.
//
// Built once per window scale: each SVG is rasterised at its catalog size times
// `rasterScale` (pixels per canvas unit) and packed with 2 px of transparent padding
// (the software renderer samples nearest-neighbour, OpenGL linearly; neither may
// bleed into a neighbour). The page also holds a white block for plain rectangles
// and a magenta block that stands in for unknown pictures.
#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/atlas_packer.h"
#include "engine/sdl/pixel_image.h"

namespace engine::sdl {

struct AtlasRegion {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v down
    int x = 0, y = 0, w = 0, h = 0;        // pixels in the page
    float aspect = 1;                      // width / height of the picture
};

class SpriteAtlas {
  public:
    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Rasterises the catalog from `spriteDir` (files NAME.svg). A picture that cannot
    // be read is left out (and so drawn as the placeholder), with one error line.
    // When the page would exceed maxTextureSize the scale is lowered until it fits.
    // uvInset (texels) keeps linear filtering off the padding at the pictures' edges
    // (a faint seam otherwise); nearest sampling wants none, or it loses an edge.
    void Build(const std::string& spriteDir, float rasterScale, int maxTextureSize,
               float uvInset = 0);
    // Creates (or replaces) the texture from the page.
    bool Upload(SDL_Renderer* renderer);
    // Frees the CPU copy of the page once it is uploaded.
    void ReleasePixels() { page_ = PixelImage(); }

    // Null for a name that has no picture.
    const AtlasRegion* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const AtlasRegion& White() const { return white_; }
    const AtlasRegion& Placeholder() const { return placeholder_; }
    SDL_Texture* Texture() const { return texture_; }
    const PixelImage& Page() const { return page_; }
    float RasterScale() const { return rasterScale_; }
    size_t SpriteCount() const { return regions_.size(); }
    const std::vector<std::string>& Failures() const { return failures_; }

  private:
    void RasterizeAll(const std::string& spriteDir, const PackResult& pack);

    std::map<std::string, AtlasRegion, std::less<>> regions_;
    AtlasRegion white_, placeholder_;
    PixelImage page_;
    SDL_Texture* texture_ = nullptr;
    float rasterScale_ = 0, uvInset_ = 0;
    std::vector<std::string> failures_;
};

// Where the pictures are: $QUORVEL_ASSETS_DIR, else assets/ beside the executable
// (or one level up), else the source tree's assets/.
std::string FindAssetDir();

}  // namespace engine::sdl
