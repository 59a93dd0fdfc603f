// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/text_cache.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/sdl/renderer_traits.h"

namespace engine::sdl {

// Turns a text with its size, weight and wrapping into a white SDL texture and keeps it for later
// frames. Get looks the key up or else splits the text into runs by font, rasterises them and
// uploads the result; MeasureWidth uses the same runs but stores only a width. Both stamp what
// they use with the frame counter, which EndFrame compares and then advances. Open has to find a
// regular font before either does any work. Fonts stay open until the destructor, which closes
// them before it gives back its TTF_Init reference.
TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    for (auto& [key, font] : otherFonts_)
        if (font) TTF_CloseFont(font);
    if (ttfInit_) TTF_Quit();
}

bool TextCache::Open(SDL_Renderer* renderer) {
    renderer_ = renderer;
    // Each cache holds one TTF_Init reference (SDL2_ttf counts them), released when it goes.
    if (!ttfInit_) {
        if (TTF_Init() != 0) {
            Log::Error("Text: SDL2_ttf not initialised: ", TTF_GetError());
            return false;
        }
        ttfInit_ = true;
    }
    regular_ = FindDejaVu(false);
    bold_ = FindDejaVu(true);
    // Without a bold file, bold text is drawn in the regular one. The reverse does not hold:
    // IsOpen looks at the regular path alone.
    if (bold_.path.empty()) bold_ = regular_;
    if (regular_.path.empty()) {
        Log::Error("Text: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn");
        return false;
    }
    return true;
}

void TextCache::AdoptFonts(WarmFonts&& warm) {
    for (auto& [key, font] : warm.fonts) {
        // emplace leaves an existing entry alone and then reports false. Only fonts really taken
        // over are nulled and dropped from warm, so each font has one owner; duplicates stay in
        // warm.
        if (fonts_.emplace(key, font).second) font = nullptr;
    }
    std::erase_if(warm.fonts, [](const auto& f) { return f.second == nullptr; });
    if (warm.holdsTtfInit) {
        // Its TTF_Init reference becomes this cache's (or is given back if it has one).
        if (ttfInit_) TTF_Quit();
        ttfInit_ = true;
        warm.holdsTtfInit = false;
    }
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    // A font that failed stays failed (null): asked for on every frame, it would write
    // an error line each time.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    return fonts_[key] = OpenFont(bold ? bold_ : regular_, pixelSize);
}

TTF_Font* TextCache::OpenFont(const FontFile& file, int pixelSize) {
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!font) {
        Log::Error("Text: font not opened: ", file.path, ": ", TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

TTF_Font* TextCache::FallbackFont(const std::u32string& missing, int pixelSize, bool bold) {
    // Two lookups in a row: characters and weight give a font file, then file and size give an
    // open font. The same characters at a second pixel size therefore need no new font search.
    auto found = fallbacks_.find({missing, bold});
    if (found == fallbacks_.end())
        found = fallbacks_.emplace(std::make_pair(missing, bold),
                                   FindFontCovering(std::vector<uint32_t>(missing.begin(), missing.end()), bold))
                    .first;
    const FontFile& file = found->second;
    // A search that comes back with the primary font's own file is no help, as that font has just
    // been found to lack these characters.
    if (file.path.empty() || file == (bold ? bold_ : regular_)) return nullptr;
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = otherFonts_.find(key); it != otherFonts_.end()) return it->second;
    return otherFonts_[key] = OpenFont(file, pixelSize);
}

std::vector<TextCache::Run> TextCache::Runs(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* primary = Font(pixelSize, bold);
    if (!primary) return {};
    // Most texts are plain ASCII, which DejaVu has.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return {{primary, text}};
    struct Piece {
        size_t at, length;
        char32_t code;
    };
    std::vector<Piece> pieces;
    std::u32string missing;
    for (size_t i = 0; i < text.size();) {
        // A byte that starts no valid sequence has length 0. It is taken as one byte standing for
        // U+FFFD, which also keeps the loop moving forward.
        const size_t length = std::max<size_t>(1, Utf8SequenceLength(text, i));
        const char32_t code = Utf8SequenceLength(text, i) ? Utf8CodePointAt(text, i, length) : U'\uFFFD';
        pieces.push_back({i, length, code});
        // Control characters such as '\n' are not counted as missing, or a line break alone could
        // set off a font search.
        if (code >= 0x20 && !TTF_GlyphIsProvided32(primary, code) && missing.find(code) == std::u32string::npos)
            missing.push_back(code);
        i += length;
    }
    if (missing.empty()) return {{primary, text}};
    // Sorted, because the string is a key in fallbacks_: texts that lack the same characters in
    // another order share one entry.
    std::sort(missing.begin(), missing.end());
    TTF_Font* fallback = FallbackFont(missing, pixelSize, bold);
    std::vector<Run> runs;
    // Neighbouring pieces in the same font are joined. Four characters of which only the middle
    // two need the fallback become three runs of 1, 2 and 1. A character that neither font has
    // stays with the primary, so the runs put together always give the whole text.
    for (const Piece& piece : pieces) {
        TTF_Font* font = primary;
        if (fallback && !TTF_GlyphIsProvided32(primary, piece.code) && TTF_GlyphIsProvided32(fallback, piece.code))
            font = fallback;
        if (runs.empty() || runs.back().font != font) runs.push_back({font, {}});
        runs.back().text.append(text, piece.at, piece.length);
    }
    return runs;
}

SDL_Surface* TextCache::RenderLine(const std::vector<Run>& runs) {
    const SDL_Color white{255, 255, 255, 255};
    if (runs.size() == 1) return TTF_RenderUTF8_Blended(runs[0].font, runs[0].text.c_str(), white);
    // Run by run on one baseline: each run sits as far below the top as the tallest
    // ascent is above its own.
    int ascent = 0;
    // With ascents of 15 and 18 the first run is placed 3 pixels down and the second at 0, so
    // their baselines meet at 18.
    for (const Run& run : runs) ascent = std::max(ascent, TTF_FontAscent(run.font));
    std::vector<SDL_Surface*> parts;
    int width = 0, height = 0;
    bool ok = true;
    for (const Run& run : runs) {
        SDL_Surface* part = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
        // One failed run spoils the whole line, but the loop goes on and the parts are still freed
        // below.
        ok = ok && part;
        parts.push_back(part);
        if (!part) continue;
        width += part->w;
        height = std::max(height, ascent - TTF_FontAscent(run.font) + part->h);
    }
    SDL_Surface* line = ok ? SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                            SDL_PIXELFORMAT_ARGB8888)
                           : nullptr;
    int x = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        if (!parts[k]) continue;
        if (line) {
            // Copies colour and alpha as they are; blending onto the transparent line would alter
            // the glyphs' soft edges.
            SDL_SetSurfaceBlendMode(parts[k], SDL_BLENDMODE_NONE);
            SDL_Rect to{x, ascent - TTF_FontAscent(runs[k].font), parts[k]->w, parts[k]->h};
            SDL_BlitSurface(parts[k], nullptr, line, &to);
        }
        x += parts[k]->w;
        SDL_FreeSurface(parts[k]);
    }
    return line;
}

int TextCache::MeasureWidth(const std::string& text, int pixelSize, bool bold) {
    if (!IsOpen() || text.empty()) return 0;
    // Only these three fields are ever set on measured_, so wrapWidth and align keep their
    // defaults and equal texts always find the same entry.
    TextKey& key = measured_;
    key.text = text;
    key.pixelSize = pixelSize;
    key.bold = bold;
    if (auto it = widths_.find(key); it != widths_.end()) {
        it->second.lastUsed = frame_;
        return it->second.pixels;
    }
    // A text that cannot be measured is remembered as 0 wide, like one that can.
    int w = 0;
    for (const Run& run : Runs(text, pixelSize, bold)) {
        int runWidth = 0, h = 0;
        if (TTF_SizeUTF8(run.font, run.text.c_str(), &runWidth, &h) != 0) {
            // A failure in any run discards the widths added so far, so that a partial sum is not
            // stored.
            w = 0;
            break;
        }
        w += runWidth;
    }
    widths_[key] = {w, frame_};
    return w;
}

const TextTexture* TextCache::Get(const TextKey& key) {
    if (!IsOpen() || key.text.empty() || key.pixelSize <= 0) return nullptr;
    // The returned pointer outlives later insertions, since an unordered_map does not move its
    // elements when it grows. It ends when EndFrame or Clear removes the entry.
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (failed_.count(key)) return nullptr;
    const std::vector<Run> runs = Runs(key.text, key.pixelSize, key.bold);
    if (runs.empty()) {
        failed_.insert(key);
        return nullptr;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    const bool multiLine = key.wrapWidth > 0 || key.text.find('\n') != std::string::npos;
    // A wrapped call to SDL2_ttf works with a single font, so a text of several fonts is broken
    // into lines here instead.
    if (multiLine && runs.size() > 1) {
        surface = RenderLines(key);
    } else if (multiLine) {
        // SDL2_ttf wraps a text in one font.
        TTF_Font* font = runs.front().font;
        // The alignment is a setting of the font, which other texts of this size share, so it is
        // set before each wrapped drawing.
        TTF_SetFontWrappedAlign(font, key.align == TextWrapAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                                      : key.align == TextWrapAlign::Right
                                          ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
        surface =
            TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, Uint32(key.wrapWidth));
    } else {
        surface = RenderLine(runs);
    }
    if (!surface) return Failed(key, TTF_GetError());
    ++rasterCount_;
    TextTexture t;
    t.texture = TextureFromSurface(renderer_, surface);
    // The size is copied out before the surface is freed.
    t.width = surface->w;
    t.height = surface->h;
    t.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!t.texture) return Failed(key, SDL_GetError());
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    return &entries_.emplace(key, t).first->second;
}

const TextTexture* TextCache::Failed(const TextKey& key, const char* reason) {
    Log::Error("Text: not drawn at ", key.pixelSize, " px: ", reason);
    // EndFrame does not touch failed_, so the text stays refused until Clear.
    failed_.insert(key);
    return nullptr;
}

std::vector<std::string> TextCache::BreakLines(const TextKey& key) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = key.text.find('\n', start);
        const std::string paragraph = key.text.substr(start, end == std::string::npos ? end : end - start);
        std::string line;
        for (size_t at = 0;;) {
            const size_t space = paragraph.find(' ', at);
            const std::string word = paragraph.substr(at, space == std::string::npos ? space : space - at);
            // With a wrap width of 100, words 60, 30 and 50 wide and a space of 5, the first two
            // make 95 and fit; the third would make 150, so it starts the next line.
            std::string longer = line.empty() ? word : line + " " + word;
            // A line takes words while they fit; a word wider than the box has one of its own.
            if (key.wrapWidth > 0 && !line.empty() && MeasureWidth(longer, key.pixelSize, key.bold) > key.wrapWidth) {
                lines.push_back(line);
                longer = word;
            }
            line = std::move(longer);
            if (space == std::string::npos) break;
            at = space + 1;
        }
        // Pushed even when empty: a blank paragraph or a final '\n' still takes up a line of
        // height.
        lines.push_back(line);
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

SDL_Surface* TextCache::RenderLines(const TextKey& key) {
    TTF_Font* primary = Font(key.pixelSize, key.bold);
    if (!primary) return nullptr;
    std::vector<SDL_Surface*> drawn;
    int width = 1;
    for (const std::string& line : BreakLines(key)) {
        // An empty line gets a null surface but keeps its place in drawn, because the index
        // decides how far down each line goes.
        SDL_Surface* s = line.empty() ? nullptr : RenderLine(Runs(line, key.pixelSize, key.bold));
        if (s) width = std::max(width, s->w);
        drawn.push_back(s);
    }
    // The primary font sets the spacing for all lines: at a skip of 24 the third line starts at
    // 48, whichever fonts it uses.
    const int skip = TTF_FontLineSkip(primary);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(1, skip * static_cast<int>(drawn.size())), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    for (size_t i = 0; i < drawn.size(); ++i) {
        SDL_Surface* s = drawn[i];
        if (!s) continue;
        if (out) {
            const int x = key.align == TextWrapAlign::Left    ? 0
                          : key.align == TextWrapAlign::Right ? width - s->w
                                                              : (width - s->w) / 2;
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect to{x, skip * static_cast<int>(i), s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &to);
        }
        SDL_FreeSurface(s);
    }
    return out;
}

void TextCache::EndFrame(uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // lastUsed is never ahead of frame_, so the unsigned difference cannot wrap. With
        // keepFrames 120, a text last used in frame 10 survives the end of frame 130 and is freed
        // at the end of 131.
        if (frame_ - it->second.lastUsed > keepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(widths_, [&](const auto& w) { return frame_ - w.second.lastUsed > keepFrames; });
    ++frame_;
}

void TextCache::Clear() {
    // Has to run while the renderer still exists, since destroying an SDL renderer also frees its
    // textures. Fonts are kept, and texts that failed may be tried again.
    for (auto& [key, t] : entries_) SDL_DestroyTexture(t.texture);
    entries_.clear();
    widths_.clear();
    failed_.clear();
}

}  // namespace engine::sdl
