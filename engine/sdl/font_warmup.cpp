// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/font_warmup.h"

#include <algorithm>

#include "engine/sdl/font_lookup.h"

namespace engine::sdl {

namespace {

constexpr const char* kPrintableAscii =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

void Release(WarmFonts& w) {
    // Fonts must be closed before TTF_Quit, which may shut down the FreeType library they rely on.
    // Clearing the map and the flag makes a second call do nothing.
    for (auto& [key, font] : w.fonts) TTF_CloseFont(font);
    w.fonts.clear();
    if (w.holdsTtfInit) TTF_Quit();
    w.holdsTtfInit = false;
}

}  // namespace

WarmFonts::~WarmFonts() {
    Release(*this);
}

WarmFonts::WarmFonts(WarmFonts&& other) noexcept
    : fonts(std::move(other.fonts)), holdsTtfInit(other.holdsTtfInit) {
    // The source must end up empty, or its destructor would close fonts that now belong here and
    // give up the TTF_Init reference twice.
    other.fonts.clear();
    other.holdsTtfInit = false;
}

WarmFonts& WarmFonts::operator=(WarmFonts&& other) noexcept {
    if (this != &other) {
        Release(*this);
        fonts = std::move(other.fonts);
        holdsTtfInit = other.holdsTtfInit;
        other.fonts.clear();
        other.holdsTtfInit = false;
    }
    return *this;
}

WarmFonts OpenWarmFonts(const std::vector<FontSize>& sizes) {
    WarmFonts warm;
    if (sizes.empty() || TTF_Init() != 0) return warm;
    // Set right after TTF_Init succeeds, so the early return below still gives the reference back.
    warm.holdsTtfInit = true;
    const FontFile regular = FindDejaVu(false);
    FontFile bold = FindDejaVu(true);
    if (bold.path.empty()) bold = regular;
    if (regular.path.empty()) return warm;
    const SDL_Color white{255, 255, 255, 255};
    for (const FontSize& size : sizes) {
        const auto key = std::make_pair(size.pixels, size.bold);
        // Checked before opening: emplace keeps the existing entry, so a second font for the same
        // key would never be closed.
        if (size.pixels <= 0 || warm.fonts.count(key)) continue;
        const FontFile& file = size.bold ? bold : regular;
        TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size.pixels, file.index);
        if (!font) continue;
        // Set before rendering, because changing the hinting drops the glyphs already kept.
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // as TextCache opens its own
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, kPrintableAscii, white)) SDL_FreeSurface(s);
        warm.fonts.emplace(key, font);
    }
    return warm;
}

}  // namespace engine::sdl
