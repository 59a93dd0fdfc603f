// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text as textures, rasterised with SDL2_ttf from the system's DejaVu Sans, and the
// characters it lacks from the font fontconfig offers for them (font_lookup.h): a
// line is drawn run by run, each run in the font that has its glyphs.
//
// Texts are rasterised in white and tinted when drawn, so a colour change or a
// colour tween costs nothing; a texture is made again only when the text, the
// pixel size, the weight or the wrap width changes. Entries that went unused for a
// while are freed at the end of a frame.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/sdl/font_lookup.h"
#include "engine/sdl/font_warmup.h"

namespace engine::sdl {

enum class TextWrapAlign { Left, Center, Right };

struct TextKey {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    int wrapWidth = 0;  // pixels; 0 = one line per '\n'
    TextWrapAlign align = TextWrapAlign::Center;
    bool operator==(const TextKey& o) const {
        return std::tie(text, pixelSize, bold, wrapWidth, align) ==
               std::tie(o.text, o.pixelSize, o.bold, o.wrapWidth, o.align);
    }
    struct Hash {
        size_t operator()(const TextKey& k) const {
            const size_t rest = size_t(k.pixelSize) * 31 + size_t(k.bold) * 7 +
                                size_t(k.wrapWidth) * 131 + size_t(k.align);
            return std::hash<std::string>{}(k.text) ^ (rest * 0x9E3779B97F4A7C15ull);
        }
    };
};

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

class TextCache {
  public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Finds the font files; false (and one error line) when none can be opened.
    bool Open(SDL_Renderer* renderer);
    bool IsOpen() const { return !regular_.path.empty(); }

    // Takes fonts opened (and warmed) elsewhere; sizes it has already are kept.
    void AdoptFonts(WarmFonts&& warm);
    size_t FontCount() const { return fonts_.size(); }

    // Width in pixels of a one-line text (for wrapping decisions); remembered like the
    // textures, since a label asks for it on every frame it is drawn.
    int MeasureWidth(const std::string& text, int pixelSize, bool bold);
    // The texture for a text; null for empty text or when it cannot be drawn.
    const TextTexture* Get(const TextKey& key);
    // Frees textures not used during the last `keepFrames` frames.
    void EndFrame(uint64_t keepFrames = 120);
    // Drops every texture (the renderer is going away or the scale changed).
    void Clear();

    size_t Size() const { return entries_.size(); }
    uint64_t RasterCount() const { return rasterCount_; }

  private:
    // A stretch of a line drawn in one font.
    struct Run {
        TTF_Font* font = nullptr;
        std::string text;
    };
    TTF_Font* Font(int pixelSize, bool bold);
    TTF_Font* OpenFont(const FontFile& file, int pixelSize);
    // The runs of a text, each in a font that has its glyphs (DejaVu where it has
    // them); empty when no font opens.
    std::vector<Run> Runs(const std::string& text, int pixelSize, bool bold);
    // The font fontconfig offers for characters DejaVu lacks, or null.
    TTF_Font* FallbackFont(const std::u32string& missing, int pixelSize, bool bold);
    SDL_Surface* RenderLine(const std::vector<Run>& runs);
    // A text of several fonts on several lines: broken at '\n' and, with a wrap
    // width, between words, each line drawn run by run, aligned as the key asks.
    SDL_Surface* RenderLines(const TextKey& key);
    std::vector<std::string> BreakLines(const TextKey& key);
    // Writes one error line and remembers the text as not drawable; returns null.
    const TextTexture* Failed(const TextKey& key, const char* reason);

    SDL_Renderer* renderer_ = nullptr;
    FontFile regular_, bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;  // DejaVu, by pixel size and weight
    std::map<std::pair<FontFile, int>, TTF_Font*> otherFonts_;      // fallbacks, by size
    std::map<std::pair<std::u32string, bool>, FontFile> fallbacks_;  // by the characters they serve
    // Looked up for every text of every frame: hashed, a lookup is a bucket or two, not
    // a walk down a tree comparing texts.
    std::unordered_map<TextKey, TextTexture, TextKey::Hash> entries_;
    struct Width {
        int pixels = 0;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<TextKey, Width, TextKey::Hash> widths_;  // keys with wrapWidth 0
    TextKey measured_;  // MeasureWidth's key, kept for its text's capacity
    std::unordered_set<TextKey, TextKey::Hash> failed_;  // texts that could not be drawn: not tried again
    uint64_t frame_ = 0, rasterCount_ = 0;
    bool ttfInit_ = false;
};


}  // namespace engine::sdl
