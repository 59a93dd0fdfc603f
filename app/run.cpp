#include "app/run.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

#include "app/app_paths.h"
#include "app/click_targets.h"
#include "app/data_store_gate.h"
#include "app/headless_games.h"
#include "app/scene_registry.h"
#include "app/translations.h"
#include "common/settings_keys.h"
#include "app/store_message_box.h"
#include "common/string_cipher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/platform_services.h"
#include "playing_card_sdk/demo/card_demo_scene.h"
#include "scenes/splash_scene.h"
#if QUORVEL_HAS_SDL
#include "engine/sdl/picture_cache.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/window_app.h"
#endif

namespace app {

namespace {

// The app's own log: a file in the state directory, and the terminal with --verbose.
std::unique_ptr<engine::LogSink> MakeAppLog(bool verbose) {
    std::string path = PrepareLogFile();
    auto sink = std::make_unique<engine::FileLogSink>(path.empty() ? "/dev/null" : path, verbose);
    return sink;
}

#if QUORVEL_HAS_SDL
// Renders the scene offscreen after `after` seconds of the virtual clock and writes a PNG.
int RunScreenshot(const Options& options, engine::Engine& engine) {
    engine::sdl::WindowApp window(engine);
    engine::sdl::WindowOptions windowOptions;
    windowOptions.hidden = true;
    if (!window.Open(windowOptions)) {
        std::fprintf(stderr, "quorvel: no window could be made for the screenshot\n");
        return 1;
    }
    engine.LoadSceneNow(options.scene.empty() ? kSplashSceneName : options.scene);
    const float step = 1.0f / 60;
    for (float t = 0; t < options.after; t += step) engine.Frame(step);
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
    engine::sdl::WindowApp window(engine);
    engine::sdl::WindowOptions windowOptions;
    windowOptions.pictureCacheDir = PreparedPrivateDirectory(engine::sdl::DefaultPictureCacheDirectory());
    windowOptions.remembersPlacement = true;
    if (!window.Open(windowOptions)) {
        std::fprintf(stderr, "quorvel: no window could be opened (is there a display?); try --headless\n");
        return 1;
    }
    // Opening the sound device loads SDL2_mixer and its decoders: after the first frame.
    window.onFirstPresent = [&audio] { audio.Open(); };
    if (clickTargets) {
        RunWithClickTargets(window, engine, *clickTargets, std::cout);
    } else {
        window.Run();
    }
    engine.Shutdown();
    engine.GetPlatform().audio = nullptr;
    return 0;
}
#endif

}  // namespace

int Run(const Options& options) {
    switch (options.mode) {
        case RunMode::Help: std::fputs(UsageText().c_str(), stdout); return 0;
        case RunMode::Version: std::puts(VersionText()); return 0;
        default: break;
    }
    if (options.seed) engine::RandomFactory::SetReproducibleSeed(*options.seed);

    if (options.mode == RunMode::Headless) {
        return RunHeadlessGames(options.games, options.seed, std::cout, options.dataDir);
    }

    auto log = MakeAppLog(options.verbose);
    engine::ScopedLogSink scopedLog(log.get());
    const StoreAudience audience =
        options.mode == RunMode::Screenshot ? StoreAudience::Picture : StoreAudience::Window;
    GateResult gate = OpenStoreOrExplain(options.dataDir, audience, AskAboutProgress);
    if (!gate.goOn) return 1;
    const bool keepsProgress = gate.data.outcome == engine::DataStore::Outcome::Ready;
    // Destroyed before `gate`, which holds the data directory until the last commit is done.
    engine::Engine engine(std::move(gate.data.store));
    if (keepsProgress) ReportSaveProblems(engine, gate.data.directory, /*onScreen=*/true);
    StartTranslations(engine.Prefs().GetString(kLanguageSettingKey, ""));
    engine::PlatformServices services(engine::PlatformServices::Kind::Desktop);
    services.Install(engine.GetPlatform());
    RegisterAllScenes(engine);

#if QUORVEL_HAS_SDL
    if (options.mode == RunMode::Screenshot) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return RunScreenshot(options, engine);
    }
    return RunWindow(options, engine);
#else
    std::fputs("quorvel: this build has no window; use --headless\n", stderr);
    return 1;
#endif
}

}  // namespace app
