// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/tree_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/sdl/damage.h"
#include "engine/sdl/draw_checks.h"
#include "engine/sdl/renderer_traits.h"
#include "engine/sdl/text_fit.h"
#include "engine/sdl/text_scale.h"
#include "engine/core/widgets.h"

namespace engine::sdl {

namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

SDL_Color Tint(Color c, float alpha, float shade) {
    return {ToByte(c.r * shade), ToByte(c.g * shade), ToByte(c.b * shade), ToByte(c.a * alpha)};
}

constexpr float kFieldPadding = 12;
constexpr float kCaretWidth = 3;
// Rectangles a frame's changes are gathered into; beyond that they are joined.
constexpr size_t kMaxRegions = 8;
constexpr size_t kCacheLine = 64;

// The elements and their components lie apart in memory and, after a frame's pixels,
// mostly out of the caches: asked for together before the walk, their loads overlap
// instead of each waiting on memory in turn. (The children first, then their
// components: reading a child's list of them waits for the child.)
void PrefetchChildren(const Element& e) {
    const int children = e.ChildCount();
    for (int i = 0; i < children; ++i) {
        const char* at = reinterpret_cast<const char*>(e.GetChild(i));
        for (size_t offset = 0; offset < sizeof(Element); offset += kCacheLine)
            __builtin_prefetch(at + offset);
    }
    for (int i = 0; i < children; ++i)
        for (const auto& c : e.GetChild(i)->Components()) __builtin_prefetch(c.get());
}

}  // namespace

bool TreeRenderer::Init(SDL_Renderer* renderer, const std::string& assetDir,
                        const CanvasViewport& viewport, bool changesOnly, bool onCpu) {
    renderer_ = renderer;
    spriteDir_ = assetDir + "/sprites";
    viewport_ = viewport;
    changesOnly_ = changesOnly;
    onCpu_ = onCpu;
    painter_.SetOnCpu(onCpu);
    wholeNext_ = true;
    RebuildAtlas();
    const bool textOk = texts_.Open(renderer);
    return atlas_.Texture() != nullptr && textOk;
}

void TreeRenderer::RebuildAtlas() {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    int maxSize = 4096;
    if (info.max_texture_width > 0) maxSize = std::min(maxSize, info.max_texture_width);
    if (info.max_texture_height > 0) maxSize = std::min(maxSize, info.max_texture_height);
    // SDL's software renderer samples nearest-neighbour; the others, and the CPU canvas
    // over it, filter linearly.
    const bool linear = onCpu_ || !IsSoftwareRenderer(renderer_);
    atlas_.Layout(spriteDir_, viewport_.scale, maxSize, linear ? 0.5f : 0.f);
    atlas_.Upload(renderer_);
    // The textures of the frame on screen are gone, and the pictures kept filtered.
    shown_.clear();
    painter_.Resampled().Forget();
    stillPages_ = 0;
    wholeNext_ = true;
}

bool TreeRenderer::SetViewport(const CanvasViewport& viewport) {
    viewport_ = viewport;
    wholeNext_ = true;
    const float ratio = viewport.scale / std::max(atlas_.RasterScale(), 1e-3f);
    if (ratio <= 1.2f && ratio >= 0.7f) return false;
    RebuildAtlas();
    texts_.Clear();
    return true;
}

PixelRect TreeRenderer::CanvasArea() const {
    // Rounded inwards so the canvas never spills a pixel onto a bar.
    const int x0 = int(std::ceil(viewport_.offsetX)), y0 = int(std::ceil(viewport_.offsetY));
    return {x0, y0, int(std::floor(viewport_.offsetX + viewport_.CanvasPixelWidth())),
            int(std::floor(viewport_.offsetY + viewport_.CanvasPixelHeight()))};
}

void TreeRenderer::SetBarColor(SDL_Color color) {
    if (color.r == barColor_.r && color.g == barColor_.g && color.b == barColor_.b && color.a == barColor_.a) return;
    barColor_ = color;
    Invalidate();
}

void TreeRenderer::Expect(const std::vector<std::string>& sprites) {
    warmup_.Start(atlas_.JobsFor(sprites));
}

bool TreeRenderer::Draw(Element& canvas) {
    // Pictures expected ahead and in by now (made for this scale: Adopt drops others).
    if (std::vector<RasterJob> ready = warmup_.TakeReady(); !ready.empty()) atlas_.Adopt(ready);
    area_ = CanvasArea();
    target_ = {0, 0, viewport_.pixelWidth, viewport_.pixelHeight};
    List(canvas);
    if (!pending_.empty()) {
        // Pictures met for the first time: rasterise them (together, on a few
        // threads) and list the frame again, now with everything in it.
        atlas_.Prepare(pending_);
        pending_.clear();
        List(canvas);
        pending_.clear();
    }
    texts_.EndFrame();
    if constexpr (kDrawChecks) CheckListing();

    FrameDamage damage =
        PlanDamage(shown_, items_, area_, kMaxRegions, wholeNext_, changesOnly_);
    layers_.Track(damage.shownOf);
    stats_.drawnQuads = stats_.hidden = stats_.geometryCalls = stats_.regions = 0;
    stats_.pixels = stats_.area = stats_.cacheRepaint = 0;
    stats_.cached = 0;
    stats_.whole = damage.whole;
    if (damage.regions.empty()) {
        shown_.swap(items_);
        return false;
    }
    if (damage.whole) ClearBars();
    // A ready picture's pixels in the atlas stay as they are (new ones go elsewhere, on
    // new pages too: only those are told, pages are dropped only with the whole atlas).
    if (onCpu_ && atlas_.PageCount() != stillPages_) {
        painter_.Resampled().SetStill(atlas_.PageTextures());
        stillPages_ = atlas_.PageCount();
    }
    const PaintBackground plain = CanvasBackground();
    PaintBackground background = plain;
    if (UpdateLayerCache(damage, plain)) {
        background = layers_.Background();
        // Where the cache was just drawn in the window, the window shows its copy already.
        const std::vector<PixelRect>& touched = layers_.Touched();
        background.shown = std::all_of(
            damage.regions.begin(), damage.regions.end(), [&](const PixelRect& r) {
                return std::any_of(touched.begin(), touched.end(),
                                   [&](const PixelRect& t) { return Contains(t, r); });
            });
    }
    const bool fromCache = background.mapped;
    painter_.Paint(renderer_, items_, damage.regions, background, changesOnly_,
                   fromCache ? &layers_.OverCache() : nullptr);
    if (fromCache) stats_.cached = int(layers_.CachedCount());
    const PaintStats& p = painter_.Stats();
    stats_.drawnQuads = p.quads;
    stats_.hidden = p.hidden;
    stats_.geometryCalls = p.geometryCalls;
    stats_.regions = p.regions;
    stats_.pixels = p.pixels;
    for (const PixelRect& r : damage.regions) stats_.area += r.Area();
    lastLayers_ = stats_.area > 0 ? double(p.pixels) / double(stats_.area) : 0;
    drawn_.swap(damage.regions);
    shown_.swap(items_);
    wholeNext_ = false;
    return true;
}

PaintBackground TreeRenderer::CanvasBackground() const {
    PaintBackground plain;
    const AtlasRegion& white = atlas_.White();
    plain.fill.texture = PlainTexture();
    plain.fill.uv = {white.u0, white.v0, white.u1, white.v1};
    plain.fill.color = kCanvasColor;
    return plain;
}

bool TreeRenderer::UpdateLayerCache(FrameDamage& damage, const PaintBackground& plain) {
    // A drawing asked to be whole starts from nothing: the cache starts over too.
    if (!changesOnly_ || wholeNext_) {
        layers_.Drop();
        return false;
    }
    const MatchedFrames frames{items_, shown_, damage.shownOf};
    if (!layers_.Choose(renderer_, frames, lastLayers_, damage.whole, viewport_.pixelWidth,
                        viewport_.pixelHeight))
        return false;
    layers_.Plan(frames, area_, damage.regions);
    layers_.Repaint(renderer_, items_, area_, painter_, plain);
    stats_.cacheRepaint = layers_.LastRepaint();
    // What the cache drew in the window to read it back is the frame's to draw over.
    if (!damage.whole && !layers_.Touched().empty()) {
        damage.regions.insert(damage.regions.end(), layers_.Touched().begin(),
                              layers_.Touched().end());
        MergeDamage(damage.regions, kMaxRegions);
    }
    return layers_.Active();
}

SDL_Texture* TreeRenderer::PlainTexture() const {
    // A plain colour drawn without a texture comes out the same as from the atlas's
    // white texels (measured on llvmpipe, edges at fractional places and every alpha),
    // and costs the rasteriser less than half: it is the dark overlay of every fade.
    return changesOnly_ ? nullptr : atlas_.White().texture;
}

void TreeRenderer::ClearBars() {
    if (Contains(area_, target_)) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, barColor_.r, barColor_.g, barColor_.b, barColor_.a);
    SDL_RenderClear(renderer_);
}

void TreeRenderer::CheckListing() {
    // Reported for a few frames, not every frame of a long run.
    if (checkFaults_ >= kMaxCheckFaults) return;
    checkFaults_ += CheckDrawItems(items_, target_);
    if (checkFaults_ >= kMaxCheckFaults)
        Log::Error(kDrawCheckError, "further faults of this window are not reported");
}

void TreeRenderer::List(Element& canvas) {
    items_.clear();
    stats_.quads = stats_.texts = 0;
    focused_ = nullptr;
    ListElement(canvas, Paint{});
    stats_.quads = int(items_.size());
}

void TreeRenderer::ListElement(Element& e, Paint paint) {
    if (!e.ActiveSelf() || e.IsDestroyPending() || e.IsCollapsed()) return;
    const auto& components = e.Components();
    // The element's first fade group, and whether it has a picture at all, before any
    // of its components is drawn.
    const FadeGroup* group = nullptr;
    bool hasImage = false;
    for (const auto& c : components) {
        if (c->IsDestroyPending()) continue;
        const ComponentKind kind = kinds_.Of(*c);
        if (kind == ComponentKind::FadeGroup && !group) group = static_cast<const FadeGroup*>(c.get());
        hasImage = hasImage || kind == ComponentKind::Image;
    }
    if (group) paint.alpha *= std::clamp(group->alpha, 0.f, 1.f);
    if (paint.alpha <= 0) return;
    if (&e == pressed_) paint.shade *= 0.82f;

    const TextLabel* label = nullptr;
    for (const auto& c : components) {
        if (c->IsDestroyPending()) continue;
        switch (kinds_.Of(*c)) {
            case ComponentKind::Image: DrawImage(e, static_cast<const Image&>(*c), paint); break;
            case ComponentKind::Slider: DrawSlider(e, static_cast<const Slider&>(*c), paint); break;
            case ComponentKind::InputField:
                DrawInputField(e, static_cast<InputField&>(*c), hasImage, paint);
                break;
            case ComponentKind::TextLabel: label = static_cast<const TextLabel*>(c.get()); break;
            case ComponentKind::FadeGroup:
            case ComponentKind::Other: break;
        }
    }
    // A label reads on top of its own element's picture, whatever the order they were added in.
    if (label) DrawText(e, *label, paint);
    PrefetchChildren(e);
    for (int i = 0; i < e.ChildCount(); ++i) ListElement(*e.GetChild(i), paint);
}

void TreeRenderer::AtlasQuad(Element& e, Vec2 min, Vec2 max, const AtlasRegion& r, Color color,
                             Paint paint) {
    const SDL_Color tint = Tint(color, paint.alpha, paint.shade);
    if (tint.a == 0) return;
    const Affine2& m = e.WorldMatrix();
    auto px = [&](float x, float y) {
        Vec2 p = viewport_.CanvasToPixel(m.Apply({x, y}));
        return SDL_FPoint{p.x, p.y};
    };
    // Local y grows upwards, so the rectangle's top edge is at max.y.
    DrawItem& item = items_.emplace_back();
    item.texture = &r == &atlas_.White() ? PlainTexture() : r.texture;
    item.corners = {px(min.x, max.y), px(max.x, max.y), px(max.x, min.y), px(min.x, min.y)};
    // A round picture looks the same at every angle: drawn upright, a turning one
    // changes no pixel and costs no redraw.
    if (r.round) item.corners = UprightSquare(item.corners);
    item.uv = {r.u0, r.v0, r.u1, r.v1};
    item.color = tint;
    SetBounds(item, area_, target_);
    if (tint.a == 255)
        for (size_t k = 0; k < item.solid.size(); ++k) {
            const UvBox& s = r.solid[k];
            if (s.Empty()) continue;
            item.solid[k] = Intersect(
                QuadPixelsOfTexturePart(item.corners, item.uv, s.u0, s.v0, s.u1, s.v1),
                item.bounds);
            if constexpr (kDrawChecks)
                if (checkFaults_ < kMaxCheckFaults &&
                    !CheckOpaqueBoxMapping(item, item.solid[k], s.u0, s.v0, s.u1, s.v1,
                                           e.Name()))
                    ++checkFaults_;
        }
}

void TreeRenderer::DrawImage(Element& e, const Image& image, Paint paint) {
    const AtlasRegion* region = &atlas_.White();
    if (!image.sprite.IsEmpty()) {
        region = atlas_.Find(image.sprite.name);
        if (region && !region->ready) {
            pending_.push_back(image.sprite.name);
            return;
        }
        if (!region) {
            if (reportedMissing_.insert(image.sprite.name).second)
                Log::Error("Sprite ", image.sprite.name, " has no picture; drawn as a placeholder");
            region = &atlas_.Placeholder();
        }
    }
    Vec2 min = e.RectMin(), size = e.Size();
    if (image.preserveAspect && !image.sprite.IsEmpty() && size.y > 0 && region->aspect > 0) {
        // Letterbox the picture inside the rectangle, centred.
        const float rectAspect = size.x / size.y;
        Vec2 fitted = rectAspect > region->aspect ? Vec2{size.y * region->aspect, size.y}
                                                  : Vec2{size.x, size.x / region->aspect};
        min = min + (size - fitted) * 0.5f;
        size = fitted;
    }
    AtlasQuad(e, min, min + size, *region, image.color, paint);
}

void TreeRenderer::TextQuad(Element& e, const std::string& text, float fontSize, bool bold,
                            Color color, int align, Vec2 min, Vec2 size, bool wrap, Paint paint,
                            float* drawnRight) {
    if (drawnRight)
        *drawnRight = align == 0 ? min.x : align == 2 ? min.x + size.x : min.x + size.x * 0.5f;
    if (text.empty() || fontSize <= 0) return;
    const SDL_Color tint = Tint(color, paint.alpha, paint.shade);
    if (tint.a == 0) return;
    const Affine2& m = e.WorldMatrix();
    const float rasterScale = viewport_.scale * QuantisedScale(m.Scale().y);
    // One key reused: assigning into its string keeps the capacity, so looking up a
    // text already drawn allocates nothing.
    TextKey& key = textKey_;
    key.text.assign(text);
    key.wrapWidth = 0;
    key.pixelSize = TextPixelSize(fontSize, viewport_.scale, m.Scale().y);
    key.bold = bold;
    key.align = align == 0   ? TextWrapAlign::Left
                : align == 2 ? TextWrapAlign::Right
                             : TextWrapAlign::Center;
    const int boxPixels = int(std::floor(size.x * rasterScale));
    // Lines break between words only: a single word wider than its box (a "10" in a
    // narrow corner label) runs over the edge rather than being split.
    if (wrap && boxPixels > 0 && text.find(' ') != std::string::npos &&
        texts_.MeasureWidth(text, key.pixelSize, bold) > boxPixels)
        key.wrapWidth = boxPixels;
    const TextTexture* t = texts_.Get(key);
    if (!t) return;
    ++stats_.texts;

    const Vec2 textSize{t->width / rasterScale, t->height / rasterScale};
    float x = min.x + (size.x - textSize.x) * 0.5f;
    if (align == 0) x = min.x;
    if (align == 2) x = min.x + size.x - textSize.x;
    const float y = min.y + (size.y - textSize.y) * 0.5f;
    if (drawnRight) *drawnRight = x + textSize.x;
    auto px = [&](float lx, float ly) {
        Vec2 p = viewport_.CanvasToPixel(m.Apply({lx, ly}));
        return SDL_FPoint{p.x, p.y};
    };
    DrawItem& item = items_.emplace_back();
    item.texture = t->texture;
    item.corners = {px(x, y + textSize.y), px(x + textSize.x, y + textSize.y),
                    px(x + textSize.x, y), px(x, y)};
    item.color = tint;
    SetBounds(item, area_, target_);
}

void TreeRenderer::DrawText(Element& e, const TextLabel& label, Paint paint) {
    const int align = label.align == TextAlign::Left ? 0 : label.align == TextAlign::Right ? 2 : 1;
    if (!label.fitToWidth) {
        TextQuad(e, label.text, label.fontSize, label.bold, label.color, align, e.RectMin(), e.Size(),
                 true, paint);
        return;
    }
    const float elementScale = e.WorldMatrix().Scale().y;
    const float rasterScale = viewport_.scale * QuantisedScale(elementScale);
    const FittedLine line =
        FitLine(texts_, label.text, label.fontSize, label.bold, int(std::floor(e.Size().x * rasterScale)),
                [&](float size) { return TextPixelSize(size, viewport_.scale, elementScale); });
    TextQuad(e, line.text, line.fontSize, label.bold, label.color, align, e.RectMin(), e.Size(), false,
             paint);
}

void TreeRenderer::DrawSlider(Element& e, const Slider& slider, Paint paint) {
    const Vec2 min = e.RectMin(), size = e.Size();
    AtlasQuad(e, min, min + size, atlas_.White(), slider.backColor, paint);
    const float fill = std::clamp(slider.NormalizedValue(), 0.f, 1.f);
    if (fill > 0)
        AtlasQuad(e, min, {min.x + size.x * fill, min.y + size.y}, atlas_.White(), slider.fillColor,
                  paint);
}

void TreeRenderer::DrawInputField(Element& e, InputField& field, bool hasImage, Paint paint) {
    const Vec2 min = e.RectMin(), size = e.Size();
    if (!hasImage) {
        const Color border =
            field.IsFocused() ? Color{0.2f, 0.45f, 0.9f, 1} : Color{0.55f, 0.55f, 0.6f, 1};
        AtlasQuad(e, min, min + size, atlas_.White(), border, paint);
        AtlasQuad(e, min + Vec2{3, 3}, min + size - Vec2{3, 3}, atlas_.White(), Color::White(),
                  paint);
    }
    const Vec2 textMin{min.x + kFieldPadding, min.y};
    const Vec2 textSize{std::max(0.f, size.x - 2 * kFieldPadding), size.y};
    float right = textMin.x;
    // A long text is drawn smaller rather than past the field's edge (never cut: it is
    // being edited).
    const float elementScale = e.WorldMatrix().Scale().y;
    const float fontSize = FittingFontSize(
        texts_, field.Text(), field.fontSize, false,
        int(std::floor(textSize.x * viewport_.scale * QuantisedScale(elementScale))),
        [&](float size) { return TextPixelSize(size, viewport_.scale, elementScale); });
    TextQuad(e, field.Text(), fontSize, false, field.textColor, 0, textMin, textSize, false, paint, &right);
    if (!field.IsFocused()) return;
    const float caretH = field.fontSize * 1.1f;
    const float y0 = min.y + (size.y - caretH) * 0.5f;
    AtlasQuad(e, {right + 2, y0}, {right + 2 + kCaretWidth, y0 + caretH}, atlas_.White(),
              field.textColor, paint);
    if (!focused_) {
        focused_ = &field;
        const Vec2 a = viewport_.CanvasToPixel(e.WorldMatrix().Apply(min));
        const Vec2 b = viewport_.CanvasToPixel(e.WorldMatrix().Apply(min + size));
        focusedRect_ = {int(std::min(a.x, b.x)), int(std::min(a.y, b.y)), int(std::fabs(b.x - a.x)),
                        int(std::fabs(b.y - a.y))};
    }
}

}  // namespace engine::sdl
