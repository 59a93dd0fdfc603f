#include "engine/sdl/sprite_preload.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/sprite_catalog.h"
#include "engine/ui/widgets.h"

namespace engine::sdl {

namespace {
void Collect(const Element& e, std::vector<std::string>& names) {
    if (!e.ActiveSelf() || e.IsDestroyPending() || e.IsCollapsed()) return;
    if (const auto* image = e.GetComponent<Image>(); image && !image->sprite.IsEmpty())
        if (std::find(names.begin(), names.end(), image->sprite.name) == names.end())
            names.push_back(image->sprite.name);
    for (int i = 0; i < e.ChildCount(); ++i) Collect(*e.GetChild(i), names);
}
}  // namespace

SpritePreload::~SpritePreload() {
    Wait();
}

std::vector<std::string> SpritePreload::SpritesIn(const Element& root) {
    std::vector<std::string> names;
    Collect(root, names);
    return names;
}

void SpritePreload::Start(const Element& canvas, const std::string& assetDir, float scale) {
    Wait();
    jobs_.clear();
    for (const std::string& name : SpritesIn(canvas)) {
        const SpriteSpec* spec = FindSpriteSpec(name);
        if (!spec) continue;
        // Rounded as the atlas rounds, so that the pictures fit their places.
        jobs_.push_back({name,
                         assetDir + "/sprites/" + name + ".svg",
                         std::max(1, int(std::lround(spec->width * scale))),
                         std::max(1, int(std::lround(spec->height * scale))),
                         {},
                         {},
                         false,
                         {}});
    }
    icon_ = {"icon", assetDir + "/sprites/icon.svg", 64, 64, {}, {}, false, {}};
    thread_ = std::thread([this] {
        std::vector<RasterJob> icon(1);
        icon[0] = std::move(icon_);
        RasterizeJobs(icon, 1);
        icon_ = std::move(icon[0]);
        RasterizeJobs(jobs_);
    });
}

void SpritePreload::Wait() {
    if (thread_.joinable()) thread_.join();
}

std::vector<RasterJob> SpritePreload::TakePictures() {
    Wait();
    return std::move(jobs_);
}

PixelImage SpritePreload::TakeIcon() {
    Wait();
    return icon_.ok ? std::move(icon_.image) : PixelImage();
}

}  // namespace engine::sdl
