// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sdl/sdl_fixture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/sdl/screenshot.h"

namespace sdltest {

using namespace engine;

// Gives front-end tests something to draw on without a display: a bare software renderer, or a
// hidden window shared by a whole suite. The suite's set-up pins the dummy drivers, creates the
// engine and then opens the window on it; SetUp empties the scene before each test. Tests then
// build elements with Rect, Label and Background, draw with Shot and read colours with PixelAt and
// ColorDistance.
SoftwareTarget::SoftwareTarget(int size)
    : surface(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888)),
      renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}

// The renderer draws into the surface, so it goes first. Either may be null when its creation
// failed.
SoftwareTarget::~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

void PinHeadlessDrivers() {
    // The final 1 overwrites a value already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

std::string ScreenshotDir() {
    namespace fs = std::filesystem;
    fs::path dir = "screenshots";
    // SDL may return null, which leaves the relative folder in place; otherwise the string is ours
    // to free. A base of /b/bin/ becomes /b/bin/../screenshots, normalised below to
    // /b/screenshots.
    if (char* base = SDL_GetBasePath()) {
        dir = fs::path(base) / ".." / "screenshots";
        SDL_free(base);
    }
    std::error_code ec;
    // With an error code passed in, a failure to create the folder doesn't throw.
    fs::create_directories(dir, ec);
    return dir.lexically_normal().string();
}

void WindowTest::SetUpTestSuite() {
    PinHeadlessDrivers();
    engine_ = std::make_unique<Engine>();
    Reopen(1280, 720);
}

void WindowTest::TearDownTestSuite() {
    // The window was built on a reference to the engine, so it must go first.
    window_.reset();
    engine_.reset();
}

void WindowTest::Reopen(int width, int height, sdl::RedrawMode redraw) {
    // Closes the old window before the new one is made, so the two don't exist side by side.
    window_.reset();
    window_ = std::make_unique<sdl::WindowApp>(*engine_);
    sdl::WindowOptions options;
    options.redraw = redraw;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.renderDriver = "software";
    ASSERT_TRUE(window_->Open(options));
}

void WindowTest::SetUp() {
    ASSERT_TRUE(window_) << "window did not open";
    // Runs from the last child down, so the indices still to visit stay valid if a destroyed child
    // leaves the list.
    for (int i = Root().ChildCount() - 1; i >= 0; --i) engine_->Destroy(*Root().GetChild(i));
    engine_->Tweens().KillAll();
    engine_->Frame(0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A test's clicks leave the pointer where they were; the next test starts without one.
    engine_->ClearPointer();
    // The pinned drivers must be what runs, or the pixel checks mean nothing.
    ASSERT_EQ(window_->RendererName(), "software");
}

sdl::PixelImage WindowTest::Shot(const std::string& name) {
    sdl::PixelImage image = window_->Capture();
    sdl::WritePng(image, ScreenshotDir() + "/" + name + ".png");
    return image;
}

Element& WindowTest::Rect(Element& parent, Vec2 centre, Vec2 size, Color color,
                          const std::string& sprite) {
    Element& e = parent.CreateChild("Rect");
    e.SetSize(size);
    e.SetAnchoredPosition(centre);
    e.AddComponent<Image>(SpriteAsset{sprite}, color);
    return e;
}

Element& WindowTest::Label(Element& parent, Vec2 centre, Vec2 size, const std::string& text,
                           float fontSize, Color color) {
    Element& e = parent.CreateChild("Label");
    e.SetSize(size);
    e.SetAnchoredPosition(centre);
    e.AddComponent<TextLabel>(text, fontSize, color);
    return e;
}

void WindowTest::Background(Color color) {
    Element& e = Rect(Root(), {0, 0}, {kCanvasWidth, kCanvasHeight}, color);
    e.SetName("Background");
    e.GetComponent<Image>()->raycastTarget = false;
}

uint32_t WindowTest::PixelAt(const sdl::PixelImage& image, Vec2 canvasPoint) {
    Vec2 p = View().CanvasToPixel(canvasPoint);
    // Clamping keeps a point on the far edge inside the image: at a width of 1280, x = 1280 reads
    // column 1279.
    const int x = std::clamp(int(p.x), 0, image.width - 1),
              y = std::clamp(int(p.y), 0, image.height - 1);
    return image.At(x, y);
}

int ColorDistance(uint32_t pixel, int r, int g, int b) {
    // The largest of the three channel differences counts, and alpha is ignored. Pixel (250, 10,
    // 4) against (255, 0, 0) gives 10.
    return std::max({std::abs(int(sdl::Red(pixel)) - r), std::abs(int(sdl::Green(pixel)) - g),
                     std::abs(int(sdl::Blue(pixel)) - b)});
}

}  // namespace sdltest
