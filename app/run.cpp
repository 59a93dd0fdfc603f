// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/app_log.h"
#include "app/app_paths.h"
#include "app/click_targets.h"
#include "app/data_store_gate.h"
#include "app/headless_games.h"
#include "app/quit_signals.h"
#include "app/scene_registry.h"
#include "app/store_message_box.h"
#include "app/translations.h"
#include "app/uncaught_error.h"
#include "common/settings_keys.h"
#include "common/string_cipher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/platform_services.h"
#include "playing_card_sdk/demo/card_demo_scene.h"
#include "scenes/splash_scene.h"
#if QUORVEL_HAS_SDL
#include "engine/sdl/picture_cache.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_services.h"
#include "engine/sdl/window_app.h"
#endif

namespace app {

namespace {

constexpr const char* kNoDisplay = "quorvel: no display; try --headless\n";

bool Given(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether a window could be shown at all: SDL would otherwise fall back to its
// invisible offscreen driver and the game would run forever with nothing to see.
bool HasDisplay() { return Given("DISPLAY") || Given("WAYLAND_DISPLAY"); }

// Says why the run stopped early; the exit status a shell expects after the signal.
int StoppedBySignal() {
    const int signal = QuitSignal();
    engine::Log::Line("Quit on ", QuitSignalName(signal), ".");
    std::fprintf(stderr, "quorvel: quit on %s; progress is saved\n", QuitSignalName(signal));
    return ExitStatusForSignal(signal);
}

#if QUORVEL_HAS_SDL
// Ends the engine's scene when it goes out of scope, and unhooks the audio device.
// Declared after the window and the audio device, so that every way out of a mode (an
// early return, an exception) destroys the scene before the services it uses.
struct SceneEndsFirst {
    engine::Engine& engine;
    ~SceneEndsFirst() {
        engine.Shutdown();
        engine.GetPlatform().audio = nullptr;
    }
};

// Renders the scene offscreen after `after` seconds of the virtual clock and writes a PNG.
int RunScreenshot(const Options& options, engine::Engine& engine) {
    engine::sdl::WindowApp window(engine);
    SceneEndsFirst endScene{engine};
    engine::sdl::WindowOptions windowOptions;
    windowOptions.hidden = true;
    if (!window.Open(windowOptions)) {
        std::fprintf(stderr, "quorvel: no window could be made for the screenshot\n");
        return 1;
    }
    engine.LoadSceneNow(options.scene.empty() ? kSplashSceneName : options.scene);
    // Frames are counted, not seconds added up: a float sum stops growing long
    // before a large --after is reached.
    constexpr int kFramesPerSecond = 60;
    const auto frames = static_cast<long long>(std::llround(options.after * kFramesPerSecond));
    for (long long i = 0; i < frames; ++i) {
        if (QuitSignal()) return StoppedBySignal();
        engine.Frame(1.0f / kFramesPerSecond);
    }
    engine.Frame(0);
    if (!window.SaveScreenshot(options.screenshotFile)) {
        std::fprintf(stderr, "quorvel: could not write %s\n", options.screenshotFile.c_str());
        return 1;
    }
    std::printf("%s\n", options.screenshotFile.c_str());
    return 0;
}

int RunWindow(const Options& options, engine::Engine& engine) {
    // The stored XP is read through the cipher in the lobby's first frame: its key is
    // derived (and OpenSSL started, about 4 ms) while SDL opens the window.
    std::thread prepareCipher([] { StringCipher::Prepare(); });
    struct Join {
        std::thread& thread;
        ~Join() { thread.join(); }
    } joinCipher{prepareCipher};
    engine::sdl::SdlAudioDevice audio;
    // Made here, opened only after the first scene is loaded (below).
    engine::sdl::WindowApp window(engine);
    SceneEndsFirst endScene{engine};
    engine.GetPlatform().audio = &audio;
    // The click-driven test starts where it asks and learns where to click;
    // QUORVEL_START_SCENE skips the splash (scripts/measure_frontend.sh times the lobby).
    const std::optional<ClickTargetOptions> clickTargets = ClickTargetOptionsFromEnvironment();
    const char* start = std::getenv("QUORVEL_START_SCENE");
    const bool startGiven = start && *start && engine.HasScene(start);
    // Loaded before the window opens, so that its pictures are rasterised while SDL
    // makes the window and renderer.
    engine.LoadSceneNow(clickTargets ? clickTargets->startScene
                        : startGiven ? start
                        : options.mode == RunMode::Demo ? kCardDemoSceneName
                                                        : kSplashSceneName);
    engine::sdl::WindowOptions windowOptions;
    windowOptions.pictureCacheDir = PreparedPrivateDirectory(engine::sdl::DefaultPictureCacheDirectory());
    windowOptions.remembersPlacement = true;
    if (!window.Open(windowOptions)) {
        std::fprintf(stderr, "quorvel: no window could be opened (is there a display?); try --headless\n");
        return 1;
    }
    // A display named in the environment that SDL could not reach also ends here.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        engine::Log::Error("Window: SDL chose the ", driver, " video driver; nothing would be seen.");
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    // After SDL_Init: SDL's own handler stays behind ours and wakes the sleeping loop.
    InstallQuitSignalHandlers();
    // Opening the sound device loads SDL2_mixer and its decoders: after the first frame,
    // on a thread, the device opened by the frame loop once they are in.
    window.onFirstPresent = [&audio] { audio.OpenSoon(); };
    if (clickTargets) {
        RunWithClickTargets(window, engine, *clickTargets, std::cout);
    } else {
        while (window.Step())
            if (QuitSignal()) engine.Quit();
    }
    engine.Shutdown();
    return QuitSignal() ? StoppedBySignal() : 0;
}
#endif

// Everything after the log is open; what escapes is reported while the log still is.
int RunLogged(const Options& options, bool window) {
    if (options.mode == RunMode::Headless) {
        const int status =
            RunHeadlessGames(options.games, options.seed, std::cout, options.dataDir,
                             options.continueGame, {options.you, options.opponents, options.duplicate});
        return QuitSignal() ? StoppedBySignal() : status;
    }

    if (window && !HasDisplay()) {
        engine::Log::Error("Window: neither DISPLAY nor WAYLAND_DISPLAY is set.");
        std::fputs(kNoDisplay, stderr);
        return 1;
    }

#if QUORVEL_HAS_SDL
    // Made before the engine, so they outlive its components.
    engine::PlatformServices services(std::make_unique<engine::sdl::SdlClipboardShareSheet>(),
                                      std::make_unique<engine::sdl::SdlUrlOpener>());
    const StoreAudience audience =
        options.mode == RunMode::Screenshot ? StoreAudience::Picture : StoreAudience::Window;
    GateResult gate = OpenStoreOrExplain(options.dataDir, audience, AskAboutProgress);
    if (!gate.goOn) return 1;
    const bool keepsProgress = gate.data.outcome == engine::DataStore::Outcome::Ready;
    // Destroyed before `gate`, which holds the data directory until the last commit is done.
    engine::Engine engine(std::move(gate.data.store));
    if (keepsProgress) ReportSaveProblems(engine, gate.data.directory, /*onScreen=*/true);
    StartTranslations(engine.Prefs().GetString(kLanguageSettingKey, ""));
    services.Install(engine.GetPlatform());
    // The window runs on the wall clock: no frame may wait on the expert. Screenshots
    // run on the virtual clock.
    RegisterAllScenes(engine, {.expertOnWorker = options.mode != RunMode::Screenshot});
    if (options.mode == RunMode::Screenshot) {
        if (!HasDisplay()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return RunScreenshot(options, engine);
    }
    return RunWindow(options, engine);
#else
    std::fputs("quorvel: this build has no window; use --headless\n", stderr);
    return 1;
#endif
}

}  // namespace

int Run(const Options& options) {
    switch (options.mode) {
        case RunMode::Help: std::fputs(UsageText().c_str(), stdout); return 0;
        case RunMode::Version: std::puts(VersionText().c_str()); return 0;
        default: break;
    }
    const bool window = options.mode == RunMode::Window || options.mode == RunMode::Demo;
    // The window installs them once SDL has started (see RunWindow).
    if (!window) InstallQuitSignalHandlers();
    if (options.seed) engine::RandomFactory::SetReproducibleSeed(*options.seed);

    const std::unique_ptr<engine::FileLogSink> log = OpenAppLog(options);
    engine::ScopedLogSink scopedLog(log.get());
    return RunReportingUncaught([&] { return RunLogged(options, window); }, std::cerr);
}

}  // namespace app
