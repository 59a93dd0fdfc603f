// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop window and its frame loop.
//
// Typical use from main():
//
//     engine::sdl::WindowApp window(engine);
//     if (!window.Open()) return 1;        // error lines already logged
//     window.Run();                        // until engine.QuitRequested()
//     engine.Shutdown();
//
// The loop drives Engine::Frame with real time. When nothing moves (no tween runs
// and Engine::NextEventIn() is infinite) it sleeps in SDL_WaitEvent until input
// arrives, so an idle scene costs no CPU; while tweens run it draws at the frame
// rate (waiting up to the next frame or NextEventIn, whichever is sooner); when all
// that runs is endless loops (the turn's glow spinning while the game waits for the
// person), at no more than kEndlessLoopRate frames a second. Only
// what changed since the frame on screen is drawn (tree_renderer.h); a frame that
// would come out the same is not drawn at all, and after two such the loop sleeps
// until the next scheduled event: a timer waiting out its delay costs nothing either.
// Input is delivered between frames (see input_router.h); after input a frame of
// zero length runs at once, so handlers' work (new components starting, a scene
// load, the store's commit) lands before the next drawing.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/wall_clock.h"
#include "engine/services/picture_supply.h"
#include "engine/sdl/canvas_viewport.h"
#include "engine/sdl/frame_probe.h"
#include "engine/sdl/input_router.h"
#include "engine/sdl/partial_present.h"
#include "engine/sdl/pixel_image.h"
#include "engine/sdl/renderer_traits.h"
#include "engine/sdl/tree_renderer.h"
#include "engine/sdl/window_placement.h"

namespace engine::sdl {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Quorvel";
    std::string assetDir;  // empty: FindAssetDir()
    // Where rasterised pictures are kept between runs (picture_cache.h); empty: nowhere.
    std::string pictureCacheDir;
    bool hidden = false;   // never show the window (tests, screenshots)
    bool vsync = true;
    // "software" pins SDL's software renderer (small, deterministic pixels); "cpu" the
    // CPU canvas over it (cpu_canvas.h); another name that SDL renderer. Empty: the CPU
    // canvas where the machine has no GPU, else SDL's best (OpenGL where there is one),
    // and the CPU canvas after all when that OpenGL is a CPU rasteriser.
    // QUORVEL_RENDERER, when set, replaces it (for comparisons).
    std::string renderDriver;
    // Opens where the store says the window was left, and keeps that up to date
    // (window_placement.h). The app's window does; tests' windows do not.
    bool remembersPlacement = false;
    // Whether frames after the first draw only what changed and show only that
    // (tree_renderer.h, partial_present.h). Auto: where the renderer allows it
    // (renderer_traits.h). QUORVEL_PARTIAL_REDRAW=0 or =1 overrides it.
    RedrawMode redraw = RedrawMode::Auto;
};

class WindowApp {
  public:
    explicit WindowApp(Engine& engine);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Creates the window (hidden, then the renderer, then shown), rasterises the
    // pictures and opens the fonts. False when there is no window; a missing font
    // or picture only logs an error line and the window still works.
    bool Open(const WindowOptions& options = {});

    // Runs the loop until the engine is asked to quit (window closed, or a
    // component called Engine::Quit). Does not shut the engine down.
    void Run();
    // One pass of the loop; waits at most `maxWaitSeconds` for something to do.
    // False once quitting was requested.
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    bool Step(double maxWaitSeconds = kForever);

    // Draws the current state offscreen (nothing is presented) and returns it / saves it.
    PixelImage Capture();
    bool SaveScreenshot(const std::string& path);
    // F11: the desktop's full screen (no mode change) and back.
    void ToggleFullScreen();
    // Forces a drawing on the next pass (something changed outside the engine).
    void RequestRedraw() { redraw_ = true; }
    // The loop's time. Without a clock it is SDL's, and waits sleep until input or
    // the timeout; with one (a test's ManualClock) the frame deltas are read from it
    // and a wait takes only input already queued, then sleeps on that clock.
    void UseClock(WallClock* clock);

    const CanvasViewport& Viewport() const { return viewport_; }
    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    TreeRenderer& Drawing() { return *drawing_; }
    InputRouter& Input() { return input_; }
    std::string RendererName() const;
    uint64_t DrawCount() const { return draws_; }
    uint64_t EngineFrameCount() const { return frames_; }

    // Runs once, right after the first frame is presented (start-up measurements).
    std::function<void()> onFirstPresent;

  private:
    // The engine's PictureSupply while the window is open: the drawing's warm-up.
    class ExpectedPictures final : public PictureSupply {
      public:
        explicit ExpectedPictures(WindowApp& window) : window_(window) {}
        void Expect(const std::vector<std::string>& sprites) override {
            if (window_.drawing_) window_.drawing_->Expect(sprites);
        }

      private:
        WindowApp& window_;
    };

    double Now() const;
    // What the tweens have in store, asked once a pass: each question walks every tween.
    struct Outlook {
        double nextEvent;  // Engine::NextEventIn
        bool tweening;     // any tween at all, endless loops included
    };
    Outlook Look() const;
    static bool Animating(const Outlook& outlook);
    // Seconds between frames while animating.
    double FrameInterval(const Outlook& outlook) const;
    double WaitTimeout(double maxWait, const Outlook& outlook) const;
    bool WaitForEvent(double timeout, SDL_Event& event);
    bool HandleEvent(const SDL_Event& event);
    void UpdateViewport();
    void RememberPlacement();
    // Draws what changed (everything when a redraw was asked for, or for a capture);
    // false when nothing had.
    bool Draw(bool present);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TreeRenderer> drawing_;
    ExpectedPictures expected_{*this};
    std::unique_ptr<FrameProbe> probe_;  // QUORVEL_FRAME_LOG only
    PartialPresent present_;
    InputRouter input_;
    CanvasViewport viewport_;
    bool videoInit_ = false, visible_ = true, redraw_ = true;
    WallClock* clock_ = nullptr;  // null: SDL's performance counter and event waits
    double lastFrame_ = 0, frameInterval_ = 1.0 / 60;
    uint64_t draws_ = 0, frames_ = 0, presents_ = 0;
    std::string assetDir_;
    bool changesOnly_ = false;  // what options.redraw came to for this renderer
    bool onCpu_ = false;        // the CPU canvas draws the window (cpu_canvas.h)
    int stillFrames_ = 0;
    bool remembersPlacement_ = false;
    WindowPlacement placement_;  // frames since the last drawing that would have drawn the same
    static constexpr int kStillFramesBeforeSleep = 2;
    // A slow endless turn looks smooth at this rate, for half the drawing of 60.
    static constexpr int kEndlessLoopRate = 30;
};

}  // namespace engine::sdl
