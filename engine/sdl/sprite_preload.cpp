// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/sprite_preload.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/sprite_catalog.h"
#include "engine/sdl/text_scale.h"
#include "engine/core/widgets.h"

namespace engine::sdl {

namespace {
// Walks an element tree for the sprite names and font sizes it draws, then rasterises and opens
// them on a worker thread while the caller goes on. The tree is read on the caller's thread before
// the worker starts, so the elements may change afterwards. The worker and its owner share the
// members without a lock: each Take function joins the thread before it touches them. Results are
// moved out, so Start comes first and each Take once after it.
void Collect(const Element& e, std::vector<std::string>& names) {
    if (!e.ActiveSelf() || e.IsDestroyPending() || e.IsCollapsed()) return;
    if (const auto* image = e.GetComponent<Image>(); image && !image->sprite.IsEmpty())
        if (std::find(names.begin(), names.end(), image->sprite.name) == names.end())
            names.push_back(image->sprite.name);
    for (int i = 0; i < e.ChildCount(); ++i) Collect(*e.GetChild(i), names);
}

void CollectFonts(const Element& e, float scale, std::vector<FontSize>& sizes) {
    if (!e.ActiveSelf() || e.IsDestroyPending() || e.IsCollapsed()) return;
    auto add = [&](float fontSize, bool bold) {
        if (fontSize <= 0) return;
        // Duplicates are judged after rounding to pixels, so two labels may share one entry. Size
        // 20 at scale 1.5 on an element scaled 0.6 gives 20 * 1.5 * 0.625 = 18.75, thus 19.
        const FontSize size{TextPixelSize(fontSize, scale, e.WorldMatrix().Scale().y), bold};
        if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    };
    if (const auto* label = e.GetComponent<TextLabel>()) add(label->fontSize, label->bold);
    if (const auto* field = e.GetComponent<InputField>()) add(field->fontSize, false);
    for (int i = 0; i < e.ChildCount(); ++i) CollectFonts(*e.GetChild(i), scale, sizes);
}
}  // namespace

SpritePreload::~SpritePreload() {
    Wait();
}

std::vector<FontSize> SpritePreload::FontSizesIn(const Element& root, float scale) {
    std::vector<FontSize> sizes;
    CollectFonts(root, scale, sizes);
    return sizes;
}

std::vector<std::string> SpritePreload::SpritesIn(const Element& root) {
    std::vector<std::string> names;
    Collect(root, names);
    return names;
}

void SpritePreload::Start(const Element& canvas, const std::string& assetDir, float scale) {
    // An earlier worker may still be filling jobs_, and assigning to a std::thread that is still
    // joinable ends the program.
    Wait();
    jobs_.clear();
    for (const std::string& name : SpritesIn(canvas)) {
        const CatalogSprite* sprite = FindCatalogSprite(name);
        if (!sprite) continue;
        // Rounded as the atlas rounds, so that the pictures fit their places.
        jobs_.push_back({name,
                         assetDir + "/sprites/" + name + ".svg",
                         std::max(1, int(std::lround(sprite->width * scale))),
                         std::max(1, int(std::lround(sprite->height * scale))),
                         {},
                         {},
                         false,
                         {}});
    }
    icon_ = {"icon", assetDir + "/sprites/icon.svg", 64, 64, {}, {}, false, {}};
    fontSizes_ = FontSizesIn(canvas, scale);
    // The icon travels through a vector of one because RasterizeJobs takes a batch; it is finished
    // before the scene's pictures begin.
    thread_ = std::thread([this] {
        std::vector<RasterJob> icon(1);
        icon[0] = std::move(icon_);
        RasterizeJobs(icon, 1);
        icon_ = std::move(icon[0]);
        RasterizeJobs(jobs_);
        fonts_ = OpenWarmFonts(fontSizes_);
    });
}

void SpritePreload::Wait() {
    // After the join the thread is no longer joinable, so later calls return at once.
    if (thread_.joinable()) thread_.join();
}

std::vector<RasterJob> SpritePreload::TakePictures() {
    Wait();
    return std::move(jobs_);
}

WarmFonts SpritePreload::TakeFonts() {
    Wait();
    return std::move(fonts_);
}

PixelImage SpritePreload::TakeIcon() {
    Wait();
    return icon_.ok ? std::move(icon_.image) : PixelImage();
}

}  // namespace engine::sdl
