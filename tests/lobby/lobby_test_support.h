#pragma once
// (Same as tests/common/service_test_support.h; each test program keeps its own copy.)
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

struct ServiceTestBase {
    engine::HouseAdsSdk ads;
    engine::HeadlessAudioDevice audio;
    engine::HeadlessShareSheet share;
    engine::HeadlessUrlOpener urls;
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scopedSink{&sink};
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};

    ServiceTestBase() {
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
};
