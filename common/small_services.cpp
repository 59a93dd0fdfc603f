// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/analytics_manager.h"
#include "common/game_text.h"
#include "common/rating_flags.h"
#include "engine/core/element.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

// ------------------------------------------------------------------- AnalyticsManager

void AnalyticsManager::Awake() {
    // Destroy takes effect at the end of the frame, so the early return is what keeps the
    // duplicate from overwriting `instance` and outliving the scene itself.
    if (instance && instance.Get() != this) {
        GetEngine().Destroy(GetElement());
        return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(GetElement());
}

void AnalyticsManager::LogEvent(std::string_view eventName) {
    // Events logged before the manager is ready are dropped, not queued for later.
    if (!mIsAnalyticsReady) return;
    engine::Log::Line("LogEvent(_): ", eventName);
}

// ------------------------------------------------------------------- GameText

void GameText::SetText(const std::string& text) {
    // Each label is tested on its own, so a text with just one of the two still works.
    if (blackText) blackText->SetText(text);
    if (coloredText) coloredText->SetText(text);
}

// ------------------------------------------------------------------- RatingFlags

void RatingFlags::RecordGameWon() {
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->Prefs().SetInt(kIsGameWonKey, 1);
}
