// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/window_app.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <malloc.h>

#include "engine/core/log.h"
#include "engine/services/audio_device.h"
#include "engine/sdl/cpu_canvas.h"
#include "engine/sdl/picture_cache.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sprite_atlas.h"
#include "engine/sdl/sprite_preload.h"
#include "engine/sdl/window_placement.h"

namespace engine::sdl {

namespace {

constexpr const char* kRasterThreads = "0";

void SetWindowIcon(SDL_Window* window, PixelImage icon) {
    if (icon.Empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}

}  // namespace

WindowApp::WindowApp(Engine& engine) : engine_(engine), input_(engine) {}

WindowApp::~WindowApp() {
    if (engine_.GetPlatform().pictures == &expected_) engine_.GetPlatform().pictures = nullptr;
    drawing_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowApp::Open(const WindowOptions& options) {
    assetDir_ = options.assetDir.empty() ? FindAssetDir() : options.assetDir;
    SetPictureCacheDirectory(options.pictureCacheDir);
    if (!options.hidden) probe_ = FrameProbe::FromEnvironment();
    // The first scene's pictures are rasterised while SDL makes the window; the
    // guess of the scale is right unless the screen is HiDPI (then they are redone).
    SpritePreload preload;
    preload.Start(
        *engine_.SceneRoot().Parent(), assetDir_,
        CanvasViewport::Fit(options.width, options.height, options.width, options.height).scale);
    // A card table does not need the compositor switched off as a game at full
    // frame rate would; and the batcher must stay on whatever driver is pinned.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const RendererChoice choice = ChooseRenderer(options.renderDriver);
    PinRenderDriver(choice.sdlDriver);
    // Mesa's CPU rasteriser (llvmpipe, the OpenGL of a machine or virtual machine
    // without a GPU) starts a thread per core. Handing a frame to its threads and
    // waking them costs more CPU than the pixels of a card table's frame (a frame draws
    // only what changed): measured at 1280 x 720, the deck shuffle takes 4.0 ms of CPU
    // a frame on one thread, 5.0 on two, 6.2 on three; with none (0: the thread that
    // draws rasterises when it presents) the turn's glow costs a further 15-20 % less
    // than on one. Set before the renderer makes its context; the user's choice stands.
    setenv("LP_NUM_THREADS", kRasterThreads, 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: SDL video not initialised: ", SDL_GetError());
        return false;
    }
    videoInit_ = true;

    // Hidden first: creating the renderer may re-create a shown window (two maps).
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Where the person left it, when that place is still on a display.
    std::optional<WindowPlacement> stored;
    if (options.remembersPlacement) stored = ReadWindowPlacement(engine_.Prefs());
    if (stored && !PlaceIsOnAConnectedDisplay(stored->normal)) stored.reset();
    const SDL_Rect place = stored ? stored->normal
                                  : SDL_Rect{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), options.width,
                                             options.height};
    window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
    if (!window_) {
        Log::Error("Window: not created: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, vsync);
    if (renderer_ && choice.cpuIfRasteriser && IsCpuRasteriser(GlRendererName(renderer_))) {
        // OpenGL here is Mesa drawing on the CPU: the CPU canvas draws for less.
        SDL_DestroyRenderer(renderer_);
        PinRenderDriver("software");
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error("Window: no renderer: ", SDL_GetError());
        return false;
    }
    // Where the window surface is not of the pixels it writes, SDL draws by itself.
    onCpu_ = CpuCanvasSupported(renderer_) && (choice.cpu || choice.cpuIfRasteriser);
    // Text input starts switched on in SDL; it belongs to focused fields only.
    SDL_StopTextInput();

    UpdateViewport();
    // Taken before the renderer's text cache starts SDL2_ttf, which the preload uses.
    std::vector<RasterJob> pictures = preload.TakePictures();
    changesOnly_ = RedrawsChangesOnly(renderer_, options.redraw, onCpu_);
    drawing_ = std::make_unique<TreeRenderer>();
    drawing_->Init(renderer_, assetDir_, viewport_, changesOnly_, onCpu_);
    drawing_->Atlas().Adopt(pictures);
    pictures.clear();
    drawing_->Texts().AdoptFonts(preload.TakeFonts());
    present_.Init(renderer_, changesOnly_, onCpu_);
    engine_.GetPlatform().pictures = &expected_;
    // The first scene was loaded before the window (its shown pictures preloaded above):
    // its hidden panels' pictures are asked for now, as a later scene's are when it loads.
    engine_.ExpectHiddenPictures();
    SetWindowIcon(window_, preload.TakeIcon());
    // The pictures' pixels are in textures now; their buffers (and the preload
    // thread's arena) go back to the system before the first frame's shader compiles
    // take their memory, rather than stay in the process's peak.
    malloc_trim(0);

    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
        frameInterval_ =
            1.0 / std::min(mode.refresh_rate, std::max(engine_.GetPlatform().targetFrameRate, 1));
    else if (engine_.GetPlatform().targetFrameRate > 0)
        frameInterval_ = 1.0 / engine_.GetPlatform().targetFrameRate;

    // A hidden window still draws (offscreen rendering, screenshots); a shown one
    // stops drawing while it is minimised or hidden by the desktop.
    if (!options.hidden) SDL_ShowWindow(window_);
    if (options.remembersPlacement) {
        placement_ = CurrentWindowPlacement(window_, {});
        if (stored) {
            placement_.normal = stored->normal;
            if (stored->maximised) SDL_MaximizeWindow(window_);
            if (stored->fullScreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        remembersPlacement_ = true;
    }
    visible_ = true;
    lastFrame_ = Now();
    redraw_ = true;
    return true;
}

std::string WindowApp::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return {};
    if (onCpu_) return "cpu";
    return info.name ? info.name : "";
}

void WindowApp::UseClock(WallClock* clock) {
    clock_ = clock;
    // The next frame's delta is measured on the new clock.
    lastFrame_ = Now();
}

double WindowApp::Now() const {
    if (clock_) return clock_->Now();
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void WindowApp::UpdateViewport() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    viewport_ = CanvasViewport::Fit(pw, ph, ww, wh);
    // Pictures made again for the new scale: the hidden panels' are asked for again too
    // (those made for the old scale are let go as they come in).
    if (drawing_ && drawing_->SetViewport(viewport_)) engine_.ExpectHiddenPictures();
}

void WindowApp::Run() {
    while (Step()) {
    }
}

WindowApp::Outlook WindowApp::Look() const {
    return {engine_.NextEventIn(), engine_.Tweens().ActiveCount() > 0};
}

bool WindowApp::Animating(const Outlook& outlook) {
    // NextEventIn leaves out endless loops and reports only when a step ends, so a
    // running tween is also told by the manager holding any tween at all.
    return !std::isinf(outlook.nextEvent) || outlook.tweening;
}

double WindowApp::FrameInterval(const Outlook& outlook) const {
    // Only endless loops run when tweens do and none has a step to end.
    if (std::isinf(outlook.nextEvent) && outlook.tweening)
        return std::max(frameInterval_, 1.0 / kEndlessLoopRate);
    return frameInterval_;
}

double WindowApp::WaitTimeout(double maxWait, const Outlook& outlook) const {
    if (redraw_) return 0;
    // The sound device is given back after a quiet while, also by a loop asleep on input.
    if (const AudioDevice* audio = engine_.GetPlatform().audio)
        maxWait = std::min(maxWait, std::max(audio->IdleReleaseIn(), 0.0));
    if (!Animating(outlook)) return maxWait;  // infinite: sleep until input
    // Frames that came out the same: only a scheduled event can change the picture.
    if (stillFrames_ >= kStillFramesBeforeSleep) return std::min(outlook.nextEvent, maxWait);
    const double interval = FrameInterval(outlook);
    const double untilFrame = std::clamp(lastFrame_ + interval - Now(), 0.0, interval);
    return std::min(outlook.nextEvent, untilFrame);
}

bool WindowApp::WaitForEvent(double timeout, SDL_Event& event) {
    if (timeout <= 0) return SDL_PollEvent(&event) == 1;
    const bool forever = std::isinf(timeout);
    const int ms = forever ? 0 : int(std::ceil(std::min(timeout, 3600.0) * 1000.0));
    if (clock_) {
        // Nothing arrives while an injected clock passes the wait; it passes in
        // whole milliseconds, as SDL's wait does.
        if (SDL_PollEvent(&event) == 1) return true;
        if (!forever) clock_->Sleep(ms / 1000.0);
        return false;
    }
    if (forever) return SDL_WaitEvent(&event) == 1;
    return SDL_WaitEventTimeout(&event, ms) == 1;
}

bool WindowApp::Step(double maxWaitSeconds) {
    if (engine_.QuitRequested()) return false;
    SDL_Event event;
    // Nothing changes the tweens during the wait: the frame below moves them.
    const Outlook outlook = Look();
    bool haveEvent = WaitForEvent(WaitTimeout(maxWaitSeconds, outlook), event);

    // The clock catches up first, so a tween started by this input does not
    // swallow the idle time that went before it.
    const double now = Now();
    const float dt = float(now - lastFrame_);
    const bool moving = Animating(outlook);
    engine_.Frame(dt);
    lastFrame_ = now;
    ++frames_;

    bool acted = false;
    while (haveEvent) {
        acted |= HandleEvent(event);
        haveEvent = SDL_PollEvent(&event) == 1;
    }
    if (acted) {
        engine_.Frame(0);
        ++frames_;
    }
    // A flow that can no longer move is reported (once) instead of waited on in silence.
    engine_.CheckStall();
    if (AudioDevice* audio = engine_.GetPlatform().audio) audio->ReleaseIfIdle();
    // Tweens may run with nothing on screen changing (they wait out a delay, or move
    // something hidden): then nothing is drawn, and soon the loop stops waking at the
    // frame rate.
    if (visible_ && (moving || acted || redraw_) && !Draw(true)) ++stillFrames_;
    return !engine_.QuitRequested();
}

void WindowApp::RememberPlacement() {
    if (!remembersPlacement_ || !window_) return;
    placement_ = CurrentWindowPlacement(window_, placement_);
    WriteWindowPlacement(engine_.Prefs(), placement_);
}

void WindowApp::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error("WindowApp: full screen could not be switched: ", SDL_GetError());
    redraw_ = true;
    RememberPlacement();
}

bool WindowApp::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // The scene may ask first (a game in progress); then a frame must run.
            engine_.RequestClose();
            return !engine_.QuitRequested();
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateViewport();
                    redraw_ = true;
                    RememberPlacement();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    RememberPlacement();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    visible_ = true;
                    redraw_ = true;
                    if (event.window.event == SDL_WINDOWEVENT_RESTORED) RememberPlacement();
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    visible_ = false;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    return input_.PointerLeft();
                default:
                    break;
            }
            return false;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11) {
                if (!event.key.repeat) ToggleFullScreen();
                return true;
            }
            return input_.Handle(event, viewport_);
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Textures are gone: rasterise and upload the pictures again.
            drawing_ = std::make_unique<TreeRenderer>();
            drawing_->Init(renderer_, assetDir_, viewport_, changesOnly_, onCpu_);
            present_.Init(renderer_, changesOnly_, onCpu_);
            engine_.ExpectHiddenPictures();  // the hidden panels' went with the rest
            redraw_ = true;
            return false;
        default:
            return input_.Handle(event, viewport_);
    }
}

bool WindowApp::Draw(bool present) {
    const Color bars = engine_.GetPlatform().letterboxColor;
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    drawing_->SetBarColor({channel(bars.r), channel(bars.g), channel(bars.b), 255});
    if (redraw_ || !present) drawing_->Invalidate();
    drawing_->SetPressed(input_.Pressed());
    const bool drawn = drawing_->Draw(*engine_.SceneRoot().Parent());
    input_.SyncTextInput(drawing_->FocusedField(), drawing_->FocusedFieldRect(), viewport_);
    if (!drawn) return false;
    ++draws_;
    if (!present) return true;
    present_.Present(renderer_, drawing_->DrawnRegions(), drawing_->Stats().whole,
                     viewport_.pixelHeight);
    stillFrames_ = 0;
    redraw_ = false;
    if (probe_) {
        const FrameStats& stats = drawing_->Stats();
        probe_->Presented(stats.area, stats.pixels, stats.cacheRepaint);
    }
    if (presents_++ == 0 && onFirstPresent) onFirstPresent();
    return true;
}

PixelImage WindowApp::Capture() {
    Draw(false);
    return ReadRendererPixels(renderer_);
}

bool WindowApp::SaveScreenshot(const std::string& path) {
    return WritePng(Capture(), path);
}

}  // namespace engine::sdl
