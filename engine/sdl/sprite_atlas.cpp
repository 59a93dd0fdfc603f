// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/sdl/draw_checks.h"
#include "engine/sdl/renderer_traits.h"
#include "engine/sdl/sprite_catalog.h"
#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

namespace {
// Catalog pictures go from SVG files to SDL texture pages, and regions_ keeps the size, place and
// coordinates of each by name. Layout resets everything and fixes the sizes, with no picture
// placed yet. From there, Upload makes a first page with two coloured blocks, and Prepare or Adopt
// add pictures through Put, which needs the renderer that Upload stores. Build is the other path:
// it calls Layout itself, packs and draws all pictures into page_ in memory, and leaves it to
// Upload to turn that into one texture.
constexpr int kPadding = 2;
constexpr int kBlock = 8;  // white and magenta blocks; sampled in their middle
constexpr float kBlockInset = 3;

void FillBlock(PixelImage& image, const AtlasRegion& r, uint32_t color) {
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) image.At(r.x + x, r.y + y) = color;
}

// Never returns less than 1, so a tiny scale cannot give an empty picture or a zero height to
// divide by in the aspect.
int Scaled(int units, float scale) {
    return std::max(1, int(std::lround(float(units) * scale)));
}
}  // namespace

// Has to run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself.
SpriteAtlas::~SpriteAtlas() {
    DestroyPages();
}

void SpriteAtlas::DestroyPages() {
    for (TexturePage& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages_.clear();
}

// Drops the pages and every region, so pointers obtained from Find end here, and Upload must
// follow before the two blocks have a texture again.
void SpriteAtlas::Layout(const std::string& spriteDir, float rasterScale, int maxTextureSize,
                         float uvInset) {
    spriteDir_ = spriteDir;
    uvInset_ = uvInset;
    maxTextureSize_ = maxTextureSize;
    regions_.clear();
    failures_.clear();
    page_ = PixelImage();
    builtWidth_ = builtHeight_ = 0;
    DestroyPages();
    const auto& catalog = SpriteCatalog();
    float scale = rasterScale;
    // Only the largest single side counts here, not the sum of all pictures. With a scale of 1 and
    // a limit of 1024, the 1280 unit wide picture needs 1284 pixels; at 0.75 it needs 964 and the
    // loop ends. At 0.05 or below the search stops whatever the size.
    for (;; scale *= 0.75f) {
        int largest = 0;
        for (const auto& sprite : catalog)
            largest = std::max({largest, Scaled(sprite.width, scale), Scaled(sprite.height, scale)});
        if (largest + 2 * kPadding <= maxTextureSize || scale <= 0.05f) break;
    }
    rasterScale_ = scale;
    for (const auto& sprite : catalog) {
        AtlasRegion r;
        r.w = Scaled(sprite.width, scale);
        r.h = Scaled(sprite.height, scale);
        r.aspect = float(r.w) / float(r.h);
        r.round = sprite.round;
        regions_[sprite.name] = r;
    }
    white_ = placeholder_ = AtlasRegion{};
    white_.w = white_.h = placeholder_.w = placeholder_.h = kBlock;
    white_.ready = placeholder_.ready = true;
}

// The inset moves all four edges inwards. For an 8 pixel block at x = 2 with an inset of 3, u runs
// from 5 to 7 texels, the middle of the block, so filtering never reaches its border. The texture
// may still be null, as it is during Build; only the page size matters for the numbers.
void SpriteAtlas::SetCoordinates(AtlasRegion& r, const TexturePage& page, float inset) const {
    r.texture = page.texture;
    r.u0 = (float(r.x) + inset) / float(page.width);
    r.v0 = (float(r.y) + inset) / float(page.height);
    r.u1 = (float(r.x + r.w) - inset) / float(page.width);
    r.v1 = (float(r.y + r.h) - inset) / float(page.height);
}

void SpriteAtlas::SetSolid(AtlasRegion& r, const std::array<PixelBox, 2>& cross,
                           const TexturePage& page) const {
    for (size_t k = 0; k < cross.size(); ++k) {
        const PixelBox& b = cross[k];
        r.solid[k] = {};
        // Taking one texel off each side leaves nothing of a box 2 pixels wide, so such a box
        // stays empty. One 8 pixels wide keeps texels 1 to 7.
        if (b.w <= 2 || b.h <= 2) continue;
        const float w = float(page.width), h = float(page.height);
        r.solid[k] = {float(r.x + b.x + 1) / w, float(r.y + b.y + 1) / h,
                      float(r.x + b.x + b.w - 1) / w, float(r.y + b.y + b.h - 1) / h};
    }
}

std::vector<RasterJob> SpriteAtlas::JobsFor(const std::vector<std::string>& names) const {
    std::vector<RasterJob> jobs;
    for (const std::string& n : names) {
        auto it = regions_.find(n);
        if (it == regions_.end() || it->second.ready) continue;
        // A name given twice gets one job; with two, the picture would be placed twice, or looked
        // up again after a failure had removed it.
        if (std::any_of(jobs.begin(), jobs.end(), [&](const RasterJob& j) { return j.name == n; }))
            continue;
        const AtlasRegion& r = it->second;
        jobs.push_back({n, spriteDir_ + "/" + n + ".svg", r.w, r.h, {}, {}, false, {}});
    }
    return jobs;
}

// Jobs are prepared and finished on the calling thread, and only RasterizeJobs in between does the
// drawing, so the callback may change the atlas freely. The sizes in regions_ must be final before
// this call, as the jobs copy them.
template <typename Place>
void SpriteAtlas::Rasterize(const std::vector<std::string>& names, Place place) {
    std::vector<RasterJob> jobs = JobsFor(names);
    RasterizeJobs(jobs);
    for (RasterJob& j : jobs) {
        if (!j.ok) {
            Log::Error("Sprite ", j.name, " not loaded from ", spriteDir_, ": ", j.error);
            failures_.push_back(j.name);
            // With the region gone, Find returns null and later calls to Prepare ignore the name,
            // so the error is logged once and not on every frame. Layout brings the name back.
            regions_.erase(j.name);
            continue;
        }
        place(regions_.find(j.name)->second, j);
    }
}

bool SpriteAtlas::NewPage(int width, int height) {
    if (!renderer_) return false;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       TextureAccess(renderer_), width, height);
    if (!t) {
        Log::Error("Sprite atlas texture not created: ", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TexturePage page;
    page.texture = t;
    page.width = width;
    page.height = height;
    page.space = SkylinePage(width, height, kPadding);
    pages_.push_back(page);
    return true;
}

// Takes the first page with room, oldest first, and makes a new one only when none has any. On
// failure the region stays not ready, so a later Prepare tries again.
bool SpriteAtlas::Put(AtlasRegion& r, const RasterJob& job) {
    if (!renderer_) return false;
    PackRect place;
    TexturePage* page = nullptr;
    for (TexturePage& p : pages_)
        if (p.space.Place(r.w, r.h, place)) {
            page = &p;
            break;
        }
    if (!page) {
        // A picture too large for a page gets a texture of its own. Else a page as wide
        // as the first: a quarter as tall for the second, half for the third, then
        // whole (a late picture, say a banner ad, need not cost a whole page).
        const int size = std::min(kPageSize, maxTextureSize_);
        const int w = r.w + 2 * kPadding, h = r.h + 2 * kPadding;
        const bool own = w > size || h > size;
        // With pages 1024 wide this gives 256 when one page exists, 512 with two and 1024 from
        // three on.
        const int grown = (size / 4) << std::min<size_t>(pages_.size() - 1, 2);
        // The picture's padded height is rounded up to a multiple of 64 and wins when it is
        // larger. For a second page and a picture 260 high, 264 becomes 320, which beats 256.
        const int height = std::min(size, std::max((h + 63) / 64 * 64, grown));
        if (!NewPage(own ? w : size, own ? h : height)) return false;
        // The pointer is taken only after NewPage, since adding to pages_ may move its elements.
        page = &pages_.back();
        if (!page->space.Place(r.w, r.h, place)) return false;
    }
    r.x = place.x;
    r.y = place.y;
    SetCoordinates(r, *page, uvInset_);
    if constexpr (kDrawChecks) CheckOpaquePixels(job.image, job.solid, job.name);
    SetSolid(r, job.solid, *page);
    UploadPicture(r, job.image);
    r.ready = true;
    return true;
}

// Needs the region's place and texture set beforehand, so it comes after SetCoordinates.
void SpriteAtlas::UploadPicture(const AtlasRegion& r, const PixelImage& picture) {
    // The picture as it is, then its ring of transparent padding (a page's texture is
    // never cleared as a whole) from a strip of zeros: no framed copy of the picture.
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_UpdateTexture(r.texture, &rect, picture.pixels.data(), picture.width * 4);
    const int outer = r.w + 2 * kPadding;
    static const std::vector<uint32_t> zeros(size_t(kPageSize + 2 * kPadding) * kPadding, 0);
    std::vector<uint32_t> wide;
    const uint32_t* strip = zeros.data();
    // One strip serves all four bands, so it must cover the longer of the padded width and the
    // height, two pixels deep. The shared one holds 1028 * 2 = 2056 zeros; a picture 1280 wide
    // needs 1284 * 2 = 2568 and gets its own.
    if (size_t(std::max(outer, r.h) * kPadding) > zeros.size()) {  // a picture of its own page
        wide.assign(size_t(std::max(outer, r.h)) * kPadding, 0);
        strip = wide.data();
    }
    const SDL_Rect ring[4] = {{r.x - kPadding, r.y - kPadding, outer, kPadding},
                              {r.x - kPadding, r.y + r.h, outer, kPadding},
                              {r.x - kPadding, r.y, kPadding, r.h},
                              {r.x + r.w, r.y, kPadding, r.h}};
    for (const SDL_Rect& band : ring)
        SDL_UpdateTexture(r.texture, &band, strip, band.w * 4);
}

// A failed job is passed over without removing its region, unlike in Rasterize, so Prepare can
// still try that picture. Pictures already in a page are left as they are.
int SpriteAtlas::Adopt(std::vector<RasterJob>& pictures) {
    int adopted = 0;
    for (RasterJob& j : pictures) {
        auto it = regions_.find(j.name);
        if (!j.ok || it == regions_.end() || it->second.ready) continue;
        AtlasRegion& r = it->second;
        if (j.image.width != r.w || j.image.height != r.h) continue;  // made for another scale
        if (Put(r, j)) ++adopted;
    }
    return adopted;
}

void SpriteAtlas::Build(const std::string& spriteDir, float rasterScale, int maxTextureSize,
                        float uvInset) {
    Layout(spriteDir, rasterScale, maxTextureSize, uvInset);
    const auto& catalog = SpriteCatalog();
    // Starts again from the requested scale, because Layout checked the pictures one by one and
    // here all of them must fit on one page together.
    for (float scale = rasterScale;; scale *= 0.75f) {
        std::vector<PackRect> sizes;
        for (const auto& sprite : catalog)
            sizes.push_back({0, 0, Scaled(sprite.width, scale), Scaled(sprite.height, scale)});
        // The two blocks go last, so their places are found at catalog.size() and the index after
        // it; the pictures keep their catalog index.
        sizes.push_back({0, 0, kBlock, kBlock});
        sizes.push_back({0, 0, kBlock, kBlock});
        PackResult pack = PackShelves(sizes, kPadding, maxTextureSize, maxTextureSize);
        if (!pack.fits && scale > 0.05f) continue;
        rasterScale_ = scale;
        builtWidth_ = pack.width;
        builtHeight_ = pack.height;
        const TexturePage page{nullptr, builtWidth_, builtHeight_, SkylinePage(0, 0, 0)};
        for (size_t i = 0; i < catalog.size(); ++i) {
            // Sizes are written again because this loop may have settled on a smaller scale than
            // Layout did. Rasterize reads them below, and Blit relies on the places.
            AtlasRegion& r = regions_[catalog[i].name];
            r.x = pack.places[i].x;
            r.y = pack.places[i].y;
            r.w = pack.places[i].w;
            r.h = pack.places[i].h;
            r.aspect = float(r.w) / float(r.h);
            SetCoordinates(r, page, uvInset);
        }
        white_.x = pack.places[catalog.size()].x;
        white_.y = pack.places[catalog.size()].y;
        placeholder_.x = pack.places[catalog.size() + 1].x;
        placeholder_.y = pack.places[catalog.size() + 1].y;
        SetCoordinates(white_, page, kBlockInset);
        SetCoordinates(placeholder_, page, kBlockInset);
        const std::array<PixelBox, 2> block{PixelBox{0, 0, kBlock, kBlock}, PixelBox{}};
        SetSolid(white_, block, page);
        SetSolid(placeholder_, block, page);
        break;
    }
    page_ = PixelImage(builtWidth_, builtHeight_, 0);
    FillBlock(page_, white_, 0xFFFFFFFFu);
    FillBlock(page_, placeholder_, 0xFFFF00FFu);
    std::vector<std::string> names;
    // The names are copied out because Rasterize may erase regions while it works through them.
    for (const auto& [name, r] : regions_) names.push_back(name);
    std::sort(names.begin(), names.end());  // the same order on every run
    const TexturePage page{nullptr, builtWidth_, builtHeight_, SkylinePage(0, 0, 0)};
    Rasterize(names, [&](AtlasRegion& r, const RasterJob& j) {
        Blit(j.image, page_, r.x, r.y);
        if constexpr (kDrawChecks) CheckOpaquePixels(j.image, j.solid, j.name);
        SetSolid(r, j.solid, page);
        r.ready = true;
    });
}

// Needs Layout or Build first, and has to be called again whenever the textures are lost. The old
// pages are dropped before new ones are made.
bool SpriteAtlas::Upload(SDL_Renderer* renderer) {
    renderer_ = renderer;
    DestroyPages();
    if (!page_.Empty()) {
        if (!NewPage(builtWidth_, builtHeight_)) return false;
        SDL_UpdateTexture(pages_[0].texture, nullptr, page_.pixels.data(), page_.width * 4);
        // Build already worked out the coordinates for a page of exactly this size, so only the
        // texture pointer is missing. No further picture is put on this page, as Build left each
        // region either ready or removed.
        for (auto& [name, r] : regions_) r.texture = pages_[0].texture;
        white_.texture = placeholder_.texture = pages_[0].texture;
        return true;
    }
    const int size = std::min(kPageSize, maxTextureSize_);
    // The size is 0 when no Layout has set a texture limit yet.
    if (size <= 0 || !NewPage(size, size)) return false;
    // A new texture's content is undefined; only what is drawn from gets written.
    TexturePage& first = pages_[0];
    const std::array<PixelBox, 2> block{PixelBox{0, 0, kBlock, kBlock}, PixelBox{}};
    // Both blocks go on before any picture, so they always lie on the first page, the one Texture
    // returns.
    for (auto [r, color] : {std::pair{&white_, 0xFFFFFFFFu}, std::pair{&placeholder_, 0xFFFF00FFu}}) {
        PackRect place;
        first.space.Place(kBlock, kBlock, place);
        r->x = place.x;
        r->y = place.y;
        SetCoordinates(*r, first, kBlockInset);
        SetSolid(*r, block, first);
        UploadPicture(*r, PixelImage(kBlock, kBlock, color));
    }
    // Pages re-made after a device reset must get their pictures again.
    for (auto& [name, r] : regions_) {
        r.ready = false;
        r.texture = nullptr;
    }
    return true;
}

int SpriteAtlas::Prepare(const std::vector<std::string>& names) {
    int added = 0;
    Rasterize(names, [&](AtlasRegion& r, const RasterJob& j) { added += Put(r, j) ? 1 : 0; });
    return added;
}

// A region found here may not be ready yet, in which case it has a size but no usable texture.
const AtlasRegion* SpriteAtlas::Find(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

size_t SpriteAtlas::ReadyCount() const {
    return size_t(std::count_if(regions_.begin(), regions_.end(),
                                [](const auto& kv) { return kv.second.ready; }));
}

std::vector<SDL_Texture*> SpriteAtlas::PageTextures() const {
    std::vector<SDL_Texture*> textures;
    for (const TexturePage& p : pages_)
        if (p.texture) textures.push_back(p.texture);
    return textures;
}

// Four bytes per pixel, as the pages are ARGB8888: a page of 1024 by 1024 counts as 4194304 bytes.
size_t SpriteAtlas::TextureBytes() const {
    size_t bytes = 0;
    for (const TexturePage& p : pages_) bytes += size_t(p.width) * size_t(p.height) * 4;
    return bytes;
}

// The environment variable wins and is taken as it stands, without a look at the disk. The other
// candidates count only if they contain a "sprites" directory, and the last resort is relative to
// the working directory.
std::string FindAssetDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("QUORVEL_ASSETS_DIR"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        SDL_free(base);
        for (const char* rel : {"assets", "../assets", "../share/quorvel/assets"}) {
            std::error_code ec;
            // The error_code form turns an unreadable path into "no" instead of an exception, so
            // the next candidate is tried.
            if (fs::is_directory(fs::path(b) / rel / "sprites", ec))
                return (fs::path(b) / rel).lexically_normal();
        }
    }
    // No path of the build machine is compiled in: the build tree's runs (tests, the
    // play script) name the source tree's assets through QUORVEL_ASSETS_DIR.
    return "assets";
}

}  // namespace engine::sdl
