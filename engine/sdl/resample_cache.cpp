// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/resample_cache.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <sys/mman.h>

namespace engine::sdl {

namespace {
// Sightings of quads never kept (a card sliding leaves one per place) are dropped
// together once they are this many.
constexpr size_t kMaxSightings = 1024;
}  // namespace

TexelPages::TexelPages(size_t count) {
    if (count == 0) return;
    void* p = mmap(nullptr, count * sizeof(uint32_t), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    data_ = static_cast<uint32_t*>(p);
    count_ = count;
}

TexelPages::~TexelPages() {
    if (data_) munmap(data_, Bytes());
}

TexelPages& TexelPages::operator=(TexelPages&& other) noexcept {
    if (this != &other) {
        if (data_) munmap(data_, Bytes());
        data_ = std::exchange(other.data_, nullptr);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

bool ResampleCache::Key::operator==(const Key& other) const {
    return texture == other.texture && linear == other.linear && blend == other.blend &&
           std::memcmp(corners, other.corners, sizeof corners) == 0 &&
           std::memcmp(uv, other.uv, sizeof uv) == 0;
}

size_t ResampleCache::KeyHash::operator()(const Key& key) const {
    // The fields' 32-bit words mixed in turn (FNV-1a's steps over words).
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        for (size_t i = 0; i + sizeof(uint32_t) <= n; i += sizeof(uint32_t)) {
            uint32_t word;
            std::memcpy(&word, static_cast<const unsigned char*>(data) + i, sizeof word);
            h = (h ^ word) * 1099511628211ull;
        }
    };
    mix(&key.texture, sizeof key.texture);
    mix(key.corners, sizeof key.corners);
    mix(key.uv, sizeof key.uv);
    h = (h ^ (uint64_t(key.linear) | uint64_t(key.blend) << 1)) * 1099511628211ull;
    return size_t(h ^ (h >> 29));
}

void ResampleCache::SetStill(const std::vector<SDL_Texture*>& textures) { still_ = textures; }

void ResampleCache::Forget() {
    still_.clear();
    entries_.clear();
    seen_.clear();
    bytes_ = 0;
}

void ResampleCache::BeginFrame(const PixelTarget& window) {
    ++frame_;
    budget_ = size_t(kBudgetWindows) * size_t(std::max(0, window.width)) *
              size_t(std::max(0, window.height)) * sizeof(uint32_t);
    if (bytes_ > budget_) MakeRoom(0);
}

bool ResampleCache::SeenBefore(const Key& key) {
    if (seen_.size() >= kMaxSightings) seen_.clear();
    auto [it, added] = seen_.try_emplace(key, frame_);
    const bool before = !added && it->second < frame_;
    it->second = frame_;
    return before;
}

void ResampleCache::MakeRoom(size_t bytes) {
    while (!entries_.empty() && bytes_ + bytes > budget_) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.lastFrame < b.second.lastFrame;
        });
        bytes_ -= oldest->second.texels.Bytes();
        entries_.erase(oldest);
    }
}

ResampleCache::Entry* ResampleCache::Fill(const Key& key, const PixelRect& rect, const PixelSource& source,
                                          const QuadCorners& corners, const QuadUv& uv) {
    const int w = rect.x1 - rect.x0, h = rect.y1 - rect.y0;
    const size_t count = size_t(w) * size_t(h);
    MakeRoom(count * sizeof(uint32_t));
    Entry entry;
    entry.rect = rect;
    entry.texels = TexelPages(count);
    if (!entry.texels.data()) return nullptr;
    // The quad's texels as RasterQuad computes them in the window, untinted and not
    // blended: drawn onto the window later, they are tinted and blended as it would.
    PixelSource texels = source;
    texels.blend = false;
    const PixelTarget into{entry.texels.data(), w, h, w, rect.x0, rect.y0};
    RasterQuad(into, rect, &texels, corners, uv, {255, 255, 255, 255});
    entry.opaque = std::all_of(entry.texels.data(), entry.texels.data() + count,
                               [](uint32_t p) { return p >> 24 == 255; });
    bytes_ += entry.texels.Bytes();
    ++fills_;
    return &entries_.insert_or_assign(key, std::move(entry)).first->second;
}

bool ResampleCache::Draw(const PixelTarget& target, const PixelRect& clip, SDL_Texture* texture,
                         const PixelSource& source, const QuadCorners& c, const QuadUv& uv,
                         SDL_Color color) {
    // A turned quad is kept in its box, the pixels round it clear: blended, they leave
    // the window as they find it, as the quad does; copied, they would not.
    const bool upright = IsUpright(c);
    if (!texture || (!upright && !source.blend) ||
        std::find(still_.begin(), still_.end(), texture) == still_.end())
        return false;
    const Key key{texture,
                  {c.topLeft.x, c.topLeft.y, c.topRight.x, c.topRight.y, c.bottomLeft.x, c.bottomLeft.y},
                  {uv.u0, uv.v0, uv.u1, uv.v1},
                  source.linear,
                  source.blend};
    auto it = entries_.find(key);
    Entry* entry = it != entries_.end() ? &it->second : nullptr;
    if (!entry) {
        if (DrawnTexelForTexel(source, c, uv)) return false;
        // The quad's box first: an upright quad's own pixels are counted only for one to
        // be kept (a quad drawn once per place is met in every piece of a frame).
        auto worthKeeping = [&](const PixelRect& r) {
            return r.Area() >= kMinPixels && size_t(r.Area()) * sizeof(uint32_t) <= budget_ / 2;
        };
        const PixelRect box = QuadScanBox(c);
        if (!worthKeeping(box) || !SeenBefore(key)) return false;
        const PixelRect rect = upright ? UprightQuadPixels(c) : box;
        if (!worthKeeping(rect)) return false;
        entry = Fill(key, rect, source, c, uv);
        if (!entry) return false;
    } else {
        ++hits_;
    }
    entry->lastFrame = frame_;
    const int w = entry->rect.x1 - entry->rect.x0, h = entry->rect.y1 - entry->rect.y0;
    // Laid pixel for pixel: RasterQuad's copy of an upright, texel-for-texel quad.
    const PixelSource kept{entry->texels.data(), w, h, w, false, source.blend, entry->opaque};
    const PixelRect& r = entry->rect;
    const QuadCorners at{{float(r.x0), float(r.y0)}, {float(r.x1), float(r.y0)},
                         {float(r.x1), float(r.y1)}, {float(r.x0), float(r.y1)}};
    RasterQuad(target, Intersect(clip, r), &kept, at, {0, 0, 1, 1}, color);
    return true;
}

}  // namespace engine::sdl
