#include "engine/sdl/sprite_atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/sdl/sprite_catalog.h"
#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

namespace {
constexpr int kPadding = 2;
constexpr int kBlock = 8;  // white and magenta blocks; sampled in their middle

AtlasRegion RegionOf(const PackRect& r, int pageW, int pageH, float inset) {
    AtlasRegion a;
    a.x = r.x;
    a.y = r.y;
    a.w = r.w;
    a.h = r.h;
    a.aspect = r.h > 0 ? float(r.w) / float(r.h) : 1.f;
    a.u0 = float(r.x + inset) / pageW;
    a.v0 = float(r.y + inset) / pageH;
    a.u1 = float(r.x + r.w - inset) / pageW;
    a.v1 = float(r.y + r.h - inset) / pageH;
    return a;
}

void FillBlock(PixelImage& image, const AtlasRegion& r, uint32_t color) {
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) image.At(r.x + x, r.y + y) = color;
}
}  // namespace

SpriteAtlas::~SpriteAtlas() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void SpriteAtlas::Layout(const std::string& spriteDir, float rasterScale, int maxTextureSize,
                         float uvInset) {
    spriteDir_ = spriteDir;
    uvInset_ = uvInset;
    regions_.clear();
    failures_.clear();
    page_ = PixelImage();
    const auto& catalog = SpriteCatalog();
    for (float scale = rasterScale;; scale *= 0.75f) {
        std::vector<PackRect> sizes;
        for (const auto& spec : catalog)
            sizes.push_back({0, 0, std::max(1, int(std::lround(spec.width * scale))),
                             std::max(1, int(std::lround(spec.height * scale)))});
        sizes.push_back({0, 0, kBlock, kBlock});
        sizes.push_back({0, 0, kBlock, kBlock});
        PackResult pack = PackShelves(sizes, kPadding, maxTextureSize, maxTextureSize);
        if (!pack.fits && scale > 0.05f) continue;
        rasterScale_ = scale;
        pageWidth_ = pack.width;
        pageHeight_ = pack.height;
        for (size_t i = 0; i < catalog.size(); ++i)
            regions_[catalog[i].name] = RegionOf(pack.places[i], pageWidth_, pageHeight_, uvInset);
        white_ = RegionOf(pack.places[catalog.size()], pageWidth_, pageHeight_, 3.f);
        placeholder_ = RegionOf(pack.places[catalog.size() + 1], pageWidth_, pageHeight_, 3.f);
        white_.ready = placeholder_.ready = true;
        const std::array<PixelBox, 2> block{PixelBox{0, 0, kBlock, kBlock}, PixelBox{}};
        SetSolid(white_, block);
        SetSolid(placeholder_, block);
        return;
    }
}

template <typename Place>
void SpriteAtlas::Rasterize(const std::vector<std::string>& names, Place place) {
    std::vector<RasterJob> jobs;
    for (const std::string& n : names) {
        const AtlasRegion& r = regions_.find(n)->second;
        jobs.push_back({n, spriteDir_ + "/" + n + ".svg", r.w, r.h, {}, {}, false, {}});
    }
    RasterizeJobs(jobs);
    for (RasterJob& j : jobs) {
        if (!j.ok) {
            Log::Error("Sprite ", j.name, " not loaded from ", spriteDir_, ": ", j.error);
            failures_.push_back(j.name);
            regions_.erase(j.name);
            continue;
        }
        AtlasRegion& r = regions_.find(j.name)->second;
        place(r, j.image);
        SetSolid(r, j.solid);
        r.ready = true;
    }
}

void SpriteAtlas::SetSolid(AtlasRegion& r, const std::array<PixelBox, 2>& cross) const {
    for (size_t k = 0; k < cross.size(); ++k) {
        const PixelBox& b = cross[k];
        r.solid[k] = {};
        if (b.w <= 2 || b.h <= 2) continue;
        r.solid[k] = {float(r.x + b.x + 1) / pageWidth_, float(r.y + b.y + 1) / pageHeight_,
                      float(r.x + b.x + b.w - 1) / pageWidth_,
                      float(r.y + b.y + b.h - 1) / pageHeight_};
    }
}

void SpriteAtlas::UploadPicture(const AtlasRegion& r, const PixelImage& picture) {
    // With its ring of transparent padding: the texture is never cleared as a whole.
    PixelImage framed(r.w + 2 * kPadding, r.h + 2 * kPadding, 0);
    Blit(picture, framed, kPadding, kPadding);
    SDL_Rect rect{r.x - kPadding, r.y - kPadding, framed.width, framed.height};
    SDL_UpdateTexture(texture_, &rect, framed.pixels.data(), framed.width * 4);
}

int SpriteAtlas::Adopt(std::vector<RasterJob>& pictures) {
    int adopted = 0;
    for (RasterJob& j : pictures) {
        auto it = regions_.find(j.name);
        if (!j.ok || it == regions_.end() || it->second.ready) continue;
        AtlasRegion& r = it->second;
        if (j.image.width != r.w || j.image.height != r.h) continue;  // made for another scale
        if (!page_.Empty()) Blit(j.image, page_, r.x, r.y);
        if (texture_) UploadPicture(r, j.image);
        SetSolid(r, j.solid);
        r.ready = true;
        ++adopted;
    }
    return adopted;
}

void SpriteAtlas::Build(const std::string& spriteDir, float rasterScale, int maxTextureSize,
                        float uvInset) {
    Layout(spriteDir, rasterScale, maxTextureSize, uvInset);
    page_ = PixelImage(pageWidth_, pageHeight_, 0);
    FillBlock(page_, white_, 0xFFFFFFFFu);
    FillBlock(page_, placeholder_, 0xFFFF00FFu);
    std::vector<std::string> names;
    for (const auto& [name, r] : regions_) names.push_back(name);
    Rasterize(names, [&](const AtlasRegion& r, const PixelImage& p) { Blit(p, page_, r.x, r.y); });
}

bool SpriteAtlas::Upload(SDL_Renderer* renderer) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (pageWidth_ <= 0) return false;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 pageWidth_, pageHeight_);
    if (!texture_) {
        Log::Error("Sprite atlas texture not created: ", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    if (!page_.Empty()) {
        SDL_UpdateTexture(texture_, nullptr, page_.pixels.data(), page_.width * 4);
        return true;
    }
    // A new texture's content is undefined; only what is drawn from gets written.
    UploadPicture(white_, PixelImage(white_.w, white_.h, 0xFFFFFFFFu));
    UploadPicture(placeholder_, PixelImage(placeholder_.w, placeholder_.h, 0xFFFF00FFu));
    // A texture re-made after a device reset must get its pictures again.
    for (auto& [name, r] : regions_) r.ready = false;
    return true;
}

int SpriteAtlas::Prepare(const std::vector<std::string>& names) {
    std::vector<std::string> todo;
    for (const std::string& n : names) {
        auto it = regions_.find(n);
        if (it != regions_.end() && !it->second.ready &&
            std::find(todo.begin(), todo.end(), n) == todo.end())
            todo.push_back(n);
    }
    if (todo.empty()) return 0;
    int added = 0;
    Rasterize(todo, [&](const AtlasRegion& r, const PixelImage& p) {
        if (!page_.Empty()) Blit(p, page_, r.x, r.y);
        if (texture_) UploadPicture(r, p);
        ++added;
    });
    return added;
}

const AtlasRegion* SpriteAtlas::Find(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

size_t SpriteAtlas::ReadyCount() const {
    return size_t(std::count_if(regions_.begin(), regions_.end(),
                                [](const auto& kv) { return kv.second.ready; }));
}

std::string FindAssetDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("QUORVEL_ASSETS_DIR"); env && *env) return env;
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        SDL_free(base);
        for (const char* rel : {"assets", "../assets", "../share/quorvel/assets"}) {
            std::error_code ec;
            if (fs::is_directory(fs::path(b) / rel / "sprites", ec))
                return (fs::path(b) / rel).lexically_normal();
        }
    }
#ifdef QUORVEL_ASSET_SOURCE_DIR
    return QUORVEL_ASSET_SOURCE_DIR;
#else
    return "assets";
#endif
}

}  // namespace engine::sdl
