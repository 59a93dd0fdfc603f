// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Screenshots of the real scenes: one engine with the app's scenes and platform
// services, a hidden 1280 x 720 window (the app's default size) drawn by the
// software renderer on the offscreen video driver, and the headless driver on the
// virtual clock. Each test opens its own, with its own reproducible seed.
//
// The pictures go to QUORVEL_SCREENSHOT_DIR (the build tree's screenshots folder,
// or the variable of that name in the environment), so CI can keep them.
// QUORVEL_SCREENSHOT_WINDOW=WxH draws them at another window size.
//
// Besides taking pictures, the fixture reads the layout back: where an element is
// drawn, whether it stays on the canvas, whether two elements overlap, whether a
// label's text fits its box, and whether a region shows something other than what
// was there before.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/sdl/pixel_image.h"
#include "engine/sdl/window_app.h"
#include "engine/services/audio_device.h"
#include "engine/services/platform_services.h"

namespace screens {

// An axis-aligned box in canvas units (origin bottom-left, y up).
struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    float Width() const { return maxX - minX; }
    float Height() const { return maxY - minY; }
    bool Contains(const Box& inner, float slack = 0.5f) const;
    bool Overlaps(const Box& other) const;
    Box Grown(float by) const { return {minX - by, minY - by, maxX + by, maxY + by}; }
};
std::ostream& operator<<(std::ostream& out, const Box& box);

inline const Box kCanvasBox{0, 0, engine::kCanvasWidth, engine::kCanvasHeight};

// The element's rectangle as drawn (rotation and scale included).
Box WorldBox(const engine::Element& element);
// Drawn at all: active in the hierarchy, not collapsed, and no fade group above it at 0.
bool IsShown(const engine::Element& element);

std::string ScreenshotDir();

class ScreensTest : public ::testing::Test {
  protected:
    void TearDown() override;

    // Makes the engine with a fresh store, the window and the driver.
    void Open(uint64_t seed = 3);
    void Load(const char* scene);

    engine::Engine& Eng() { return *engine_; }
    engine::HeadlessDriver& Driver() { return *driver_; }
    engine::sdl::WindowApp& Win() { return *window_; }
    engine::Element& Root() { return engine_->SceneRoot(); }
    engine::HouseAdsSdk& Ads() { return services_->Ads(); }
    const engine::MemoryLogSink& LogLines() const { return sink_; }

    // The element at a path under the scene root (a test failure when absent).
    engine::Element& At(std::string_view path);
    // The element a touch at the canvas point would reach, without touching it.
    engine::Element* ReceiverAt(engine::Vec2 canvasPoint);
    // The banner advertisement's strip, when one is up.
    engine::Element* Banner();
    // Runs until the panel is fully open: active and its fade group at 1.
    bool RunUntilOpen(std::string_view panelPath, float timeLimit = 30);

    // Draws the current state and saves it as NAME.png; every picture is also
    // checked for the magenta stand-in of a missing sprite.
    engine::sdl::PixelImage Shot(const std::string& name);

    // The same state drawn with `hidden` left out (nothing else changes): what lies
    // behind it.
    engine::sdl::PixelImage CaptureWithout(engine::Element& hidden);

    // The pixel drawn at a canvas point.
    uint32_t PixelAt(const engine::sdl::PixelImage& image, engine::Vec2 canvasPoint) const;
    // Share of the pixels inside `box` whose colour differs by more than `tolerance`
    // (per channel) between two pictures of the same size.
    double ChangedShare(const engine::sdl::PixelImage& before, const engine::sdl::PixelImage& after,
                        const Box& box, int tolerance = 24) const;

    // Every shown text label under `element` whose text runs out of its box, as
    // "path: reason" lines (empty when all fit).
    std::vector<std::string> OverflowingTexts(const engine::Element& element);
    // Where a label's text is drawn (centred in its box, as the renderer places it).
    Box DrawnTextBox(const engine::Element& label);
    // Every shown element under `element` (itself included) drawn partly off the canvas.
    std::vector<std::string> OffCanvas(const engine::Element& element);
    // Every pair of the listed elements whose drawn boxes overlap.
    std::vector<std::string> Overlapping(const std::vector<const engine::Element*>& elements);

  private:
    // The drawn size of a label's text in canvas units; false when it draws nothing.
    bool MeasureText(const engine::Element& element, engine::Vec2& size);
    bool TextFits(const engine::Element& element, std::string* reason);

    engine::MemoryLogSink sink_;
    std::unique_ptr<engine::ScopedLogSink> scopedSink_;
    std::unique_ptr<engine::PlatformServices> services_;
    engine::HeadlessAudioDevice audio_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::sdl::WindowApp> window_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

// Counts the pixels of the magenta stand-in for missing pictures.
int PlaceholderPixels(const engine::sdl::PixelImage& image);

}  // namespace screens
