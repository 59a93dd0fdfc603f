#include "engine/sdl/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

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
}  // namespace

void SpriteAtlas::RasterizeAll(const std::string& spriteDir, const PackResult& pack) {
    const auto& catalog = SpriteCatalog();
    std::vector<PixelImage> pictures(catalog.size());
    std::vector<std::string> errors(catalog.size());
    std::vector<char> ok(catalog.size(), 0);
    // librsvg and cairo work on separate handles and surfaces from several threads;
    // spreading the pictures over a few cores keeps the first frame quick.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < catalog.size();) {
            const PackRect& place = pack.places[i];
            ok[i] = RasterizeSvgFile(spriteDir + "/" + catalog[i].name + ".svg", place.w, place.h,
                                     pictures[i], &errors[i]);
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 6u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();

    for (size_t i = 0; i < catalog.size(); ++i) {
        if (!ok[i]) {
            Log::Error("Sprite ", catalog[i].name, " not loaded from ", spriteDir, ": ", errors[i]);
            failures_.push_back(catalog[i].name);
            continue;
        }
        const PackRect& place = pack.places[i];
        Blit(pictures[i], page_, place.x, place.y);
        regions_[catalog[i].name] = RegionOf(place, pack.width, pack.height, uvInset_);
    }
}

SpriteAtlas::~SpriteAtlas() {
    if (texture_) SDL_DestroyTexture(texture_);
}

void SpriteAtlas::Build(const std::string& spriteDir, float rasterScale, int maxTextureSize,
                        float uvInset) {
    uvInset_ = uvInset;
    regions_.clear();
    failures_.clear();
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
        page_ = PixelImage(pack.width, pack.height, 0);

        RasterizeAll(spriteDir, pack);
        const PackRect& w = pack.places[catalog.size()];
        const PackRect& m = pack.places[catalog.size() + 1];
        for (int y = 0; y < kBlock; ++y)
            for (int x = 0; x < kBlock; ++x) {
                page_.At(w.x + x, w.y + y) = 0xFFFFFFFFu;
                page_.At(m.x + x, m.y + y) = 0xFFFF00FFu;
            }
        white_ = RegionOf(w, pack.width, pack.height, 3.f);
        placeholder_ = RegionOf(m, pack.width, pack.height, 3.f);
        return;
    }
}

bool SpriteAtlas::Upload(SDL_Renderer* renderer) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    if (page_.Empty()) return false;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 page_.width, page_.height);
    if (!texture_) {
        Log::Error("Sprite atlas texture not created: ", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    SDL_UpdateTexture(texture_, nullptr, page_.pixels.data(), page_.width * 4);
    return true;
}

const AtlasRegion* SpriteAtlas::Find(std::string_view name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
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
