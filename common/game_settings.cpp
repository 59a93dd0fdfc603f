// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/game_settings.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/core/text_catalog.h"

namespace game_settings {

// Translates between the integers kept in the preference store and the values a game runs on.
// Writers store what they are given, and range checks happen on reading, so a bad number falls
// back to the default without being rewritten. ApplyStoredSpeed chains the steps for a scene:
// stored number, Speed, time scale, engine.
Speed ReadSpeed(const engine::PrefsStore& prefs) {
    const int32_t stored = prefs.GetInt(kSpeedKey, 0);
    // A value from a newer or damaged store plays at the prescribed pace.
    return stored >= 0 && stored < kSpeedCount ? static_cast<Speed>(stored) : Speed::Normal;
}

void WriteSpeed(engine::PrefsStore& prefs, Speed speed) { prefs.SetInt(kSpeedKey, static_cast<int32_t>(speed)); }

float TimeScaleOf(Speed speed) {
    switch (speed) {
        case Speed::Fast: return 2;
        case Speed::VeryFast: return 4;
        // Normal leaves the switch to share the final return, so a value outside the enum also
        // gives 1.
        case Speed::Normal: break;
    }
    return 1;
}

const char* SpeedCaption(Speed speed) {
    switch (speed) {
        case Speed::Fast: return engine::TrKey("FAST");
        case Speed::VeryFast: return engine::TrKey("VERY FAST");
        case Speed::Normal: break;
    }
    return engine::TrKey("NORMAL");
}

namespace {
// A row's position in the table is the step saved in the store, so reordering rows would change
// what saved settings mean.
struct TrickStay {
    float seconds;
    const char* caption;
};
// The first is the pause before a trick is judged (HandManager::kJudgeTrickDelay).
constexpr std::array<TrickStay, kTrickStayCount> kTrickStays{{
    {0.4f, engine::TrKey("0.4 s")},
    {1.0f, engine::TrKey("1 s")},
    {2.0f, engine::TrKey("2 s")},
    {3.0f, engine::TrKey("3 s")},
}};
}  // namespace

int32_t ReadTrickStay(const engine::PrefsStore& prefs) {
    const int32_t stored = prefs.GetInt(kTrickStayKey, 0);
    // A value from a newer or damaged store keeps the shortest stay.
    return stored >= 0 && stored < kTrickStayCount ? stored : 0;
}

void WriteTrickStay(engine::PrefsStore& prefs, int32_t step) { prefs.SetInt(kTrickStayKey, step); }

float TrickStaySeconds(int32_t step) {
    // The step is checked again because a caller may pass one that did not come from
    // ReadTrickStay; step 7, for example, gives 0.4 s.
    return kTrickStays[static_cast<size_t>(step >= 0 && step < kTrickStayCount ? step : 0)].seconds;
}

const char* TrickStayCaption(int32_t step) {
    return kTrickStays[static_cast<size_t>(step >= 0 && step < kTrickStayCount ? step : 0)].caption;
}

// WriteSpeed does not touch the engine, so a changed speed takes effect when this next runs.
void ApplyStoredSpeed(engine::Engine& engine) { engine.SetTimeScale(TimeScaleOf(ReadSpeed(engine.Prefs()))); }

// Exactly 1 means on; a missing key, or a stored 2, reads as off.
bool ReadFlag(const engine::PrefsStore& prefs, const char* key) { return prefs.GetInt(key, 0) == 1; }
void WriteFlag(engine::PrefsStore& prefs, const char* key, bool on) { prefs.SetInt(key, on ? 1 : 0); }

}  // namespace game_settings
