// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/frame_painter.h"

#include <algorithm>

#include "engine/sdl/occlusion.h"

namespace engine::sdl {

namespace {
// Pieces a quad may be cut into before the rest of it is drawn whole.
constexpr size_t kMaxPieces = 12;

// Whether the quad is plain translucent black, drawn without a texture, upright, and
// paints every pixel of `region` (their centres lie inside it). An opaque one hides the
// copy: it is drawn as it is.
bool DarkensAllOf(const DrawItem& item, const PixelRect& region) {
    const QuadCorners& c = item.corners;
    if (item.texture || item.color.r || item.color.g || item.color.b || item.color.a == 255)
        return false;
    const bool upright = c.topLeft.y == c.topRight.y && c.bottomLeft.y == c.bottomRight.y &&
                         c.topLeft.x == c.bottomLeft.x && c.topRight.x == c.bottomRight.x;
    if (!upright) return false;
    const float x0 = std::min(c.topLeft.x, c.topRight.x), x1 = std::max(c.topLeft.x, c.topRight.x);
    const float y0 = std::min(c.topLeft.y, c.bottomLeft.y), y1 = std::max(c.topLeft.y, c.bottomLeft.y);
    return x0 < float(region.x0) + 0.5f && x1 > float(region.x1) - 0.5f &&
           y0 < float(region.y0) + 0.5f && y1 > float(region.y1) - 0.5f;
}
}  // namespace

void FramePainter::Paint(SDL_Renderer* renderer, const std::vector<DrawItem>& items,
                         const std::vector<PixelRect>& regions,
                         const PaintBackground& background, bool exactClips,
                         const std::vector<char>* only) {
    renderer_ = renderer;
    // The CPU canvas clips every quad exactly, cut or not.
    exactClips_ = exactClips || onCpu_;
    stats_ = {};
    covers_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        if (only && !(*only)[i]) continue;
        for (const PixelRect& s : items[i].solid)
            if (!s.Empty()) covers_.push_back({i, s});
    }
    batch_.Begin(renderer, onCpu_);
    if (exactClips_) batch_.ClearClip();
    for (const PixelRect& region : regions)
        if (!region.Empty()) PaintRegion(items, region, background, only);
    batch_.Flush();
    SDL_RenderSetClipRect(renderer, nullptr);
    stats_.geometryCalls = batch_.Calls();
}

void FramePainter::Fill(const PixelRect& p, const PaintBackground& background, SDL_Color copyTint) {
    stats_.pixels += p.Area();
    const DrawItem& canvas = background.fill;
    if (exactClips_) {
        const float x0 = float(p.x0), y0 = float(p.y0), x1 = float(p.x1), y1 = float(p.y1);
        QuadUv uv = canvas.uv;
        SDL_Color color = canvas.color;
        if (background.mapped) {
            uv = {x0 / float(background.width), y0 / float(background.height),
                  x1 / float(background.width), y1 / float(background.height)};
            color = copyTint;
        }
        batch_.Quad(canvas.texture, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, uv, color);
        return;
    }
    batch_.Flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, canvas.color.r, canvas.color.g, canvas.color.b, 255);
    const SDL_Rect r = p.ToSdl();
    SDL_RenderFillRect(renderer_, &r);
}

void FramePainter::PaintRegion(const std::vector<DrawItem>& items, const PixelRect& region,
                               const PaintBackground& background,
                               const std::vector<char>* only) {
    ++stats_.regions;
    if (!exactClips_) batch_.SetClip(region);
    inRegion_.clear();
    for (const Cover& c : covers_) {
        const PixelRect r = Intersect(c.rect, region);
        if (!r.Empty()) inRegion_.push_back({c.item, r});
    }

    // The dark overlay of a fade, the first quad over a copy of the cache here, darkens
    // the copy as it is made instead of being blended over it: the region is gone over
    // once, not twice (the copy's tint rounds a channel 1 level off the blend's at
    // times, as cut quads do).
    size_t folded = items.size();
    SDL_Color copyTint{255, 255, 255, 255};
    if (exactClips_ && background.mapped && !background.shown)
        for (size_t i = 0; i < items.size(); ++i) {
            if ((only && !(*only)[i]) || !Overlaps(items[i].bounds, region)) continue;
            if (DarkensAllOf(items[i], region)) {
                folded = i;
                const Uint8 kept = Uint8(255 - items[i].color.a);
                copyTint = {kept, kept, kept, 255};
            }
            break;
        }

    // The canvas colour, where no opaque quad lies over it.
    pieces_.assign(1, region);
    for (const Cover& c : inRegion_) SubtractCover(pieces_, c.rect, kMaxPieces);
    if (!background.shown)
        for (const PixelRect& p : pieces_) Fill(p, background, copyTint);

    for (size_t i = 0; i < items.size(); ++i) {
        if ((only && !(*only)[i]) || i == folded) continue;
        const DrawItem& item = items[i];
        const PixelRect part = Intersect(item.bounds, region);
        if (part.Empty()) continue;
        pieces_.assign(1, part);
        // Covers are in drawing order: only those of later quads hide this one.
        auto first = std::upper_bound(inRegion_.begin(), inRegion_.end(), i,
                                      [](size_t v, const Cover& c) { return v < c.item; });
        for (auto it = first; it != inRegion_.end() && !pieces_.empty(); ++it)
            SubtractCover(pieces_, it->rect, kMaxPieces);
        if (pieces_.empty()) {
            ++stats_.hidden;
            continue;
        }
        if (!exactClips_ || (pieces_.size() == 1 && pieces_[0] == item.bounds && !item.spills)) {
            // Whole (the region's clip, or nothing past its edges, does the rest).
            batch_.Quad(item.texture, item.corners, item.uv, item.color);
            ++stats_.quads;
            stats_.pixels += part.Area();
            continue;
        }
        for (const PixelRect& p : pieces_) {
            batch_.ClippedQuad(item.texture, item.corners, item.uv, item.color, p);
            ++stats_.quads;
            stats_.pixels += p.Area();
        }
    }
}

}  // namespace engine::sdl
