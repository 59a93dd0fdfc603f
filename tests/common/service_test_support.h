// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless engine with every platform service plugged in by its recording version,
// a captured log, a one-call scene builder, and lookups of what a scene shows. The
// lobby's and the scenes' test programs use it too.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/services/audio_device.h"
#include "engine/services/desktop_services.h"
#include "engine/services/house_ads_sdk.h"
#include "engine/core/widgets.h"

struct ServiceTestBase {
    engine::HouseAdsSdk ads;
    engine::HeadlessAudioDevice audio;
    engine::HeadlessShareSheet share;
    engine::HeadlessUrlOpener urls;
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scopedSink{&sink};
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};

    // On the given store (a memory store when none).
    explicit ServiceTestBase(std::unique_ptr<engine::PrefsStore> store = nullptr)
        : engine(std::move(store)) {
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
};
