#pragma once
// Rasterising the first scene's pictures while SDL opens the window and makes its
// renderer (which takes tens of milliseconds, hundreds with OpenGL on a CPU
// rasteriser), so that the first frame does not wait for them afterwards.
#include <string>
#include <thread>
#include <vector>

#include "engine/core/element.h"
#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

class SpritePreload {
  public:
    SpritePreload() = default;
    ~SpritePreload();
    SpritePreload(const SpritePreload&) = delete;
    SpritePreload& operator=(const SpritePreload&) = delete;

    // Collects the pictures drawn under `canvas` (on this thread) and rasterises them
    // and the window icon on another, at `scale` pixels per canvas unit.
    void Start(const Element& canvas, const std::string& assetDir, float scale);
    // Waits for the work and hands over its results (once).
    std::vector<RasterJob> TakePictures();
    PixelImage TakeIcon();

    // The sprite names an element tree draws (active, not collapsed), each once.
    static std::vector<std::string> SpritesIn(const Element& root);

  private:
    void Wait();

    std::thread thread_;
    std::vector<RasterJob> jobs_;
    RasterJob icon_;
};

}  // namespace engine::sdl
