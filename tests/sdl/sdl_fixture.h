// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the front-end tests: SDL's dummy video driver with the
// software renderer (CI has no X server; software pixels are the same on every
// driver) and the dummy sound driver, pinned before SDL starts.
//
// One engine and one window per test suite: rasterising the pictures is the slow
// part. Each test starts from an empty scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/sdl/window_app.h"
#include "engine/core/widgets.h"

namespace sdltest {

void PinHeadlessDrivers();

// SDL's software renderer over a small surface of its own, for tests that need a
// renderer but no window; freed with the object (after what was made on it).
struct SoftwareTarget {
    explicit SoftwareTarget(int size = 64);
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};
// build/screenshots (beside the test program's folder); created on first use.
std::string ScreenshotDir();

class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Replaces the window by one of another size (same engine), drawing changes only or
    // whole frames as `redraw` says.
    static void Reopen(int width, int height,
                       engine::sdl::RedrawMode redraw = engine::sdl::RedrawMode::Auto);

    static engine::Engine& Eng() { return *engine_; }
    static engine::sdl::WindowApp& Win() { return *window_; }
    static engine::Element& Root() { return engine_->SceneRoot(); }
    static const engine::sdl::CanvasViewport& View() { return window_->Viewport(); }

    // Draws the scene, saves it as screenshots/NAME.png and returns the pixels.
    static engine::sdl::PixelImage Shot(const std::string& name);

    // Elements positioned by their centre relative to the canvas centre.
    static engine::Element& Rect(engine::Element& parent, engine::Vec2 centre, engine::Vec2 size,
                                 engine::Color color, const std::string& sprite = "");
    static engine::Element& Label(engine::Element& parent, engine::Vec2 centre, engine::Vec2 size,
                                  const std::string& text, float fontSize, engine::Color color);
    // A full-canvas plain rectangle behind everything.
    static void Background(engine::Color color);

    // The pixel drawn at a canvas point.
    static uint32_t PixelAt(const engine::sdl::PixelImage& image, engine::Vec2 canvasPoint);

  private:
    static inline std::unique_ptr<engine::Engine> engine_;
    static inline std::unique_ptr<engine::sdl::WindowApp> window_;
};

// Channel distance, for colour checks that allow the rounding of blending.
int ColorDistance(uint32_t pixel, int r, int g, int b);

}  // namespace sdltest
