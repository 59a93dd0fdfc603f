// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts opened, and their glyphs of printable ASCII rendered once, off the thread that
// draws. SDL2_ttf keeps a font's rendered glyphs, so the first frame's texts (eight in
// the lobby) then take a fraction of a millisecond instead of about four: the window
// does this while SDL makes its renderer, and hands the fonts to its TextCache.
//
// SDL2_ttf shares one FreeType library between its fonts: nothing else may use SDL2_ttf
// while OpenWarmFonts runs.
#include <SDL_ttf.h>

#include <map>
#include <utility>
#include <vector>

namespace engine::sdl {

struct FontSize {
    int pixels = 0;
    bool bold = false;
    auto operator<=>(const FontSize&) const = default;
};

struct WarmFonts {
    WarmFonts() = default;
    ~WarmFonts();  // closes what was not handed over
    WarmFonts(WarmFonts&& other) noexcept;
    WarmFonts& operator=(WarmFonts&& other) noexcept;
    WarmFonts(const WarmFonts&) = delete;
    WarmFonts& operator=(const WarmFonts&) = delete;

    std::map<std::pair<int, bool>, TTF_Font*> fonts;  // by pixel size and weight
    bool holdsTtfInit = false;                        // one TTF_Init reference
};

// Opens DejaVu Sans at each size (each once) and renders the printable ASCII glyphs.
// Sizes whose font cannot be opened are left out.
WarmFonts OpenWarmFonts(const std::vector<FontSize>& sizes);

}  // namespace engine::sdl
