#pragma once
// (Same as tests/common/service_test_support.h, plus the scenes.)
// A headless engine with every platform service plugged in by its recording version,
// a captured log, and a one-call scene builder.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/services/audio_device.h"
#include "engine/services/desktop_services.h"
#include "engine/services/house_ads_sdk.h"
#include "common/panel_animations.h"
#include "engine/ui/widgets.h"
#include "scenes/lobby_scene.h"
#include "scenes/scene_services.h"
#include "scenes/splash_scene.h"

struct ServiceTestBase {
    engine::HouseAdsSdk ads;
    engine::HeadlessAudioDevice audio;
    engine::HeadlessShareSheet share;
    engine::HeadlessUrlOpener urls;
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scopedSink{&sink};
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};

    explicit ServiceTestBase(std::unique_ptr<engine::PrefsStore> store = nullptr) : engine(std::move(store)) {
        engine::Platform& p = engine.GetPlatform();
        p.ads = &ads;
        p.audio = &audio;
        p.shareSheet = &share;
        p.urlOpener = &urls;
    }

    // Registers `build` as scene `name` and loads it at once (Awake has run on return).
    void Load(const std::string& name, std::function<void(engine::Element&)> build) {
        if (!engine.HasScene(name)) engine.RegisterScene(name, std::move(build));
        engine.LoadSceneNow(name);
    }
    engine::PrefsStore& Prefs() { return engine.Prefs(); }
    size_t CountLines(const std::string& text) const { return sink.Count(text); }

    template <typename T>
    T* Get(const std::string& path) const {
        engine::Element* e = driver.FindElement(path);
        return e ? e->GetComponent<T>() : nullptr;
    }
    bool Visible(const std::string& path) const {
        engine::Element* e = driver.FindElement(path);
        return e && e->ActiveInHierarchy() && !e->IsCollapsed();
    }
    std::string Text(const std::string& path) const {
        auto* label = Get<engine::TextLabel>(path);
        return label ? label->Text() : "<no label at " + path + ">";
    }
    std::string Sprite(const std::string& path) const {
        auto* image = Get<engine::Image>(path);
        return image ? image->sprite.name : "<no image at " + path + ">";
    }
};

// A stand-in game scene for these tests: some table content, the service pieces, and
// one pop-up panel of its own over the overlay.
inline void BuildStubGameScene(engine::Element& root) {
    engine::Element& table = root.CreateChild("Table");
    table.SetAnchors({0, 0}, {1, 1});
    table.SetSizeDelta({0, 0});
    table.AddComponent<engine::Image>(engine::SpriteAsset{"table_felt"});
    GameSceneServices pieces = AddGameSceneServices(root);
    engine::Element& score = root.CreateChild("ScorePanel");
    score.SetSize({800, 600});
    score.AddComponent<engine::Image>(engine::SpriteAsset{"panel"});
    score.AddComponent<engine::FadeGroup>().SetAlpha(0);
    score.SetActive(false);
    pieces.panelAnimations->RegisterPanel(score);
}
