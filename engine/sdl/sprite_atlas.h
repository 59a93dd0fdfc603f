// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the catalog in a few large textures (pages), so that a frame of
// cards, buttons and panels is drawn with a handful of geometry calls.
//
// Each picture is rasterised from its SVG at its catalog size times `rasterScale`
// (pixels per canvas unit), kept 2 px of transparent padding apart from its
// neighbours (the software renderer samples nearest-neighbour, OpenGL linearly;
// neither may bleed into a neighbour). The first page also holds a white block for
// plain rectangles and a magenta block that stands in for unknown pictures.
//
// Two ways of filling it:
//  - Build: every picture rasterised at once into one page kept in memory (tests,
//    tools, benchmarks), uploaded as one texture;
//  - Layout, then Prepare (or Adopt) with the names a frame needs: a picture is
//    rasterised and given a place on first use, and pages (kPageSize wide; the second
//    and third not as tall) are made only as the pictures need them (one larger than
//    a page gets a texture of its own). A scene's start waits only for what it shows,
//    and memory holds only what was shown.
#include <SDL.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text_key_map.h"
#include "engine/sdl/atlas_packer.h"
#include "engine/sdl/pixel_image.h"
#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

// Part of a page in texture coordinates; empty when u1 <= u0.
struct UvBox {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool Empty() const { return !(u1 > u0 && v1 > v0); }
};

struct AtlasRegion {
    SDL_Texture* texture = nullptr;        // its page, once it has a place there
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v down
    int x = 0, y = 0, w = 0, h = 0;        // pixels in the page (w, h: the picture's size)
    float aspect = 1;                      // width / height of the picture
    bool round = false;                    // the same at every angle (CatalogSprite::round)
    bool ready = false;                    // rasterised and in the texture
    // Where it is fully opaque (OpaqueCross), a texel in from the edges so that linear
    // filtering there still reads opaque texels only.
    std::array<UvBox, 2> solid;
};

class SpriteAtlas {
  public:
    static constexpr int kPageSize = 1024;

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Sizes every picture of the catalog (files spriteDir/NAME.svg) without drawing or
    // placing any. When a picture would exceed maxTextureSize the scale is lowered
    // until it fits. uvInset (texels) keeps linear filtering off the padding at the
    // pictures' edges (a faint seam otherwise); nearest sampling wants none, or it
    // loses an edge.
    void Layout(const std::string& spriteDir, float rasterScale, int maxTextureSize,
                float uvInset = 0);
    // Every picture rasterised into one page in memory, the scale lowered until the
    // page fits maxTextureSize. A picture that cannot be read is left out (drawn as
    // the placeholder), with one error line.
    void Build(const std::string& spriteDir, float rasterScale, int maxTextureSize,
               float uvInset = 0);
    // Creates the textures: the built page, else the first page with the white and
    // magenta blocks (pictures placed before are placed again as they are prepared).
    bool Upload(SDL_Renderer* renderer);
    // Rasterises the named pictures not drawn yet (on a few threads) and puts them
    // into pages; unknown names are ignored, unreadable ones are dropped with one
    // error line each. Returns how many were added.
    int Prepare(const std::vector<std::string>& names);
    // Takes pictures rasterised ahead (see SpritePreload); those of another size than
    // their place (made for another scale) are ignored. Returns how many were taken.
    int Adopt(std::vector<RasterJob>& pictures);
    // The jobs that would rasterise the named pictures not ready yet, at their sizes
    // here (for RasterizeJobs elsewhere, then Adopt); unknown names are left out.
    std::vector<RasterJob> JobsFor(const std::vector<std::string>& names) const;

    // Null for a name that has no picture (unknown, or failed to load).
    const AtlasRegion* Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    const AtlasRegion& White() const { return white_; }
    const AtlasRegion& Placeholder() const { return placeholder_; }
    // The first page (white and placeholder blocks; all pictures after Build).
    SDL_Texture* Texture() const { return pages_.empty() ? nullptr : pages_[0].texture; }
    size_t PageCount() const { return pages_.size(); }
    // The pages' textures: a picture's pixels there stay as they are once it is ready,
    // until the atlas is laid out again.
    std::vector<SDL_Texture*> PageTextures() const;
    // Bytes of texture memory the pages take.
    size_t TextureBytes() const;
    // The page in memory (after Build only).
    const PixelImage& Page() const { return page_; }
    float RasterScale() const { return rasterScale_; }
    size_t SpriteCount() const { return regions_.size(); }
    size_t ReadyCount() const;
    const std::vector<std::string>& Failures() const { return failures_; }

  private:
    struct TexturePage {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        SkylinePage space{0, 0, 0};
    };
    // Rasterises regions_[names] in parallel; calls place(region, job) for each.
    template <typename Place>
    void Rasterize(const std::vector<std::string>& names, Place place);
    // Gives r a place in a page (making one if none has room) and uploads the picture.
    bool Put(AtlasRegion& r, const RasterJob& job);
    bool NewPage(int width, int height);
    void SetCoordinates(AtlasRegion& r, const TexturePage& page, float inset) const;
    void UploadPicture(const AtlasRegion& r, const PixelImage& picture);
    void SetSolid(AtlasRegion& r, const std::array<PixelBox, 2>& cross, const TexturePage& page) const;
    void DestroyPages();

    std::string spriteDir_;
    // Found by name for every picture of every frame: hashed, and by a view of the name.
    TextKeyMap<AtlasRegion> regions_;
    AtlasRegion white_, placeholder_;
    PixelImage page_;  // Build only
    int builtWidth_ = 0, builtHeight_ = 0;
    std::vector<TexturePage> pages_;
    SDL_Renderer* renderer_ = nullptr;
    int maxTextureSize_ = 0;
    float rasterScale_ = 0, uvInset_ = 0;
    std::vector<std::string> failures_;
};

// Where the pictures are: $QUORVEL_ASSETS_DIR, else assets/ beside the executable
// (or one level up, or the installed ../share/quorvel/assets), else ./assets.
std::string FindAssetDir();

}  // namespace engine::sdl
