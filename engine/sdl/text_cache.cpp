#include "engine/sdl/text_cache.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace engine::sdl {

std::string FindDejaVuFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("QUORVEL_FONT_DIR"); env && *env) dirs.push_back(env);
    dirs.push_back("/usr/share/fonts/truetype/dejavu");
    dirs.push_back("/usr/share/fonts/TTF");
    dirs.push_back("/usr/share/fonts/dejavu");
    dirs.push_back("/usr/local/share/fonts");
    for (const auto& d : dirs) {
        std::error_code ec;
        std::filesystem::path p = std::filesystem::path(d) / file;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_)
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
    regularPath_ = FindDejaVuFont(false);
    boldPath_ = FindDejaVuFont(true);
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) {
        Log::Error("Text: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn");
        return false;
    }
    return true;
}

void TextCache::AdoptFonts(WarmFonts&& warm) {
    for (auto& [key, font] : warm.fonts) {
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
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!font) {
        Log::Error("Text: font not opened: ", TTF_GetError());
        fonts_[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int TextCache::MeasureWidth(const std::string& text, int pixelSize, bool bold) {
    if (!IsOpen() || text.empty()) return 0;
    TextKey key;
    key.text = text;
    key.pixelSize = pixelSize;
    key.bold = bold;
    if (auto it = widths_.find(key); it != widths_.end()) {
        it->second.lastUsed = frame_;
        return it->second.pixels;
    }
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    // A text that cannot be measured is remembered as 0 wide, like one that can.
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    widths_[key] = {w, frame_};
    return w;
}

const TextTexture* TextCache::Get(const TextKey& key) {
    if (!IsOpen() || key.text.empty() || key.pixelSize <= 0) return nullptr;
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    if (failed_.count(key)) return nullptr;
    TTF_Font* font = Font(key.pixelSize, key.bold);
    if (!font) {
        failed_.insert(key);
        return nullptr;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    const bool multiLine = key.wrapWidth > 0 || key.text.find('\n') != std::string::npos;
    if (multiLine) {
        TTF_SetFontWrappedAlign(font, key.align == TextWrapAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                                      : key.align == TextWrapAlign::Right
                                          ? TTF_WRAPPED_ALIGN_RIGHT
                                          : TTF_WRAPPED_ALIGN_CENTER);
        surface =
            TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, Uint32(key.wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
    }
    if (!surface) return Failed(key, TTF_GetError());
    ++rasterCount_;
    TextTexture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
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
    failed_.insert(key);
    return nullptr;
}

void TextCache::EndFrame(uint64_t keepFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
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
    for (auto& [key, t] : entries_) SDL_DestroyTexture(t.texture);
    entries_.clear();
    widths_.clear();
    failed_.clear();
}

}  // namespace engine::sdl
