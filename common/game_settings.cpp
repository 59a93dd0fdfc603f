// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/game_settings.h"
#include "engine/core/text_catalog.h"

namespace game_settings {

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

bool ReadFlag(const engine::PrefsStore& prefs, const char* key) { return prefs.GetInt(key, 0) == 1; }
void WriteFlag(engine::PrefsStore& prefs, const char* key, bool on) { prefs.SetInt(key, on ? 1 : 0); }

}  // namespace game_settings
