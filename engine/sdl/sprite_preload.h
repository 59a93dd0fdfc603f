// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rasterising the first scene's pictures, and opening and warming its fonts, while SDL
// opens the window and makes its renderer (which takes tens of milliseconds, hundreds
// with OpenGL on a CPU rasteriser), so that the first frame does not wait for them
// afterwards.
#include <string>
#include <thread>
#include <vector>

#include "engine/core/element.h"
#include "engine/sdl/font_warmup.h"
#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

class SpritePreload {
  public:
    SpritePreload() = default;
    ~SpritePreload();
    SpritePreload(const SpritePreload&) = delete;
    SpritePreload& operator=(const SpritePreload&) = delete;

    // Collects the pictures and text sizes drawn under `canvas` (on this thread) and
    // rasterises the pictures and the window icon, and warms the fonts, on another, at
    // `scale` pixels per canvas unit. Nothing else may use SDL2_ttf until it is taken.
    void Start(const Element& canvas, const std::string& assetDir, float scale);
    // Waits for the work and hands over its results (once).
    std::vector<RasterJob> TakePictures();
    PixelImage TakeIcon();
    WarmFonts TakeFonts();

    // The sprite names an element tree draws (active, not collapsed), each once.
    static std::vector<std::string> SpritesIn(const Element& root);
    // The text sizes it draws (labels and fields), each once.
    static std::vector<FontSize> FontSizesIn(const Element& root, float scale);

  private:
    void Wait();

    std::thread thread_;
    std::vector<RasterJob> jobs_;
    RasterJob icon_;
    std::vector<FontSize> fontSizes_;
    WarmFonts fonts_;
};

}  // namespace engine::sdl
