// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole app on the virtual clock, as the player meets it: every scene the app
// registers, the SQLite store in a data directory, the platform services by their
// headless versions, and the log captured from before the store opens.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scene_registry.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/audio_device.h"
#include "engine/services/desktop_services.h"
#include "engine/services/house_ads_sdk.h"
#include "engine/store/prefs_store.h"
#include "engine/core/widgets.h"
#include "scenes/autopilot.h"
#include "scenes/game_scene.h"
#include "scenes/how_to_play_panel.h"
#include "scenes/lobby_scene.h"
#include "scenes/score_card_reading.h"
#include "scenes/splash_scene.h"
#include "scenes/lobby_scene_paths.h"

namespace e2e {

// A fresh directory under the system's temporary directory, removed when done.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvel-e2e-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

// Sets the reproducible seed before anything random is made, and clears it after.
struct SeedScope {
    explicit SeedScope(uint64_t seed) { engine::RandomFactory::SetReproducibleSeed(seed); }
    ~SeedScope() { engine::RandomFactory::ClearReproducibleSeed(); }
    SeedScope(const SeedScope&) = delete;
    SeedScope& operator=(const SeedScope&) = delete;
};

// One run of the app, from its start to its quit. Only one may exist at a time.
struct AppRun {
    engine::MemoryLogSink log;
    engine::ScopedLogSink scopedLog{&log};
    engine::HouseAdsSdk ads;
    engine::HeadlessAudioDevice audio;
    engine::HeadlessShareSheet share;
    engine::HeadlessUrlOpener urls;
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};

    explicit AppRun(const std::string& dataDir) : engine(engine::OpenPrefsStore(dataDir)) {
        engine::Platform& p = engine.GetPlatform();
        p.ads = &ads;
        p.audio = &audio;
        p.shareSheet = &share;
        p.urlOpener = &urls;
        app::RegisterAllScenes(engine);
        // These journeys start as a returning player: the first start's offer of
        // "How to play" has its own test.
        engine.Prefs().SetInt(HowToPlayPanel::kOfferedKey, 1);
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    // The app's first scene, as the front end starts it.
    void Start() { engine.LoadSceneNow(kSplashSceneName); }
    // Runs until `scene` is the active scene (and has had its first frame).
    bool RunUntilScene(std::string_view scene, float limit = 5) {
        const bool reached =
            driver.RunUntil([&] { return engine.ActiveSceneName() == scene; }, limit);
        driver.Step(0);
        return reached;
    }
    // A touch, then the panels' 0.2 s slides and the overlay's 0.25 s fade.
    bool Tap(std::string_view path) {
        const bool reached = driver.Touch(path);
        driver.RunFor(0.5f);
        return reached;
    }
    // PLAY in the lobby, then the whole game by the autopilot's touches; the score
    // card as it ends (none when a step failed). `pilot` keeps the game's counters.
    std::optional<ScoreCardReading> PlayGameFromTheLobby(Autopilot& pilot) {
        if (!driver.Touch(lobbyscene::paths::kGameButton)) return std::nullopt;
        // With a game saved, PLAY asks before it is discarded for a new one.
        if (Visible(lobbyscene::paths::kNewGamePanel) && !driver.Touch(lobbyscene::paths::kNewGameButton))
            return std::nullopt;
        if (!RunUntilScene(kGameSceneName, 1) || !pilot.PlayToGameOver()) return std::nullopt;
        return ReadScoreCard(engine.SceneRoot());
    }
    // The player quits the app (OnApplicationQuit everywhere, the store committed).
    void Quit() { engine.Shutdown(); }

    template <typename T>
    T* Get(std::string_view path) const {
        engine::Element* e = driver.FindElement(path);
        return e ? e->GetComponent<T>() : nullptr;
    }
    bool Visible(std::string_view path) const {
        engine::Element* e = driver.FindElement(path);
        return e && e->ActiveInHierarchy() && !e->IsCollapsed();
    }
    std::string Text(std::string_view path) const {
        auto* label = Get<engine::TextLabel>(path);
        return label ? label->Text() : "<no label at " + std::string(path) + ">";
    }
    std::string Sprite(std::string_view path) const {
        auto* image = Get<engine::Image>(path);
        return image ? image->sprite.name : "<no image at " + std::string(path) + ">";
    }
    // Error lines besides the one every run writes: the production build has no
    // rewarded unit, so its loads fail (and stop after their retries).
    std::vector<std::string> UnexpectedErrors() const {
        std::vector<std::string> errors;
        for (const std::string& e : log.Errors())
            if (!e.starts_with("Rewarded ad failed to load an ad with error : "))
                errors.push_back(e);
        return errors;
    }
    // The usage events logged so far, by name, in order.
    std::vector<std::string> Events() const {
        constexpr std::string_view kPrefix = "LogEvent(_): ";
        std::vector<std::string> events;
        for (const auto& entry : log.entries)
            if (std::string_view(entry.text).starts_with(kPrefix))
                events.push_back(entry.text.substr(kPrefix.size()));
        return events;
    }
};

}  // namespace e2e
