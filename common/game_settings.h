// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's settings, each one key in the store, read where it takes effect.
// A missing key is the default, which is how the game plays as shipped.
#include <cstdint>

#include "engine/store/prefs_store.h"

namespace game_settings {

// Every animation and wait of a game (shuffle included) runs this many times faster.
enum class Speed : int32_t { Normal = 0, Fast = 1, VeryFast = 2 };
inline constexpr int32_t kSpeedCount = 3;
inline constexpr const char* kSpeedKey = "SettingGameSpeed";
// Spades black, hearts red, clubs green, diamonds blue (1), or red and black (0).
inline constexpr const char* kFourColourKey = "SettingFourColourDeck";
// A card plays itself when it is the only legal one (1).
inline constexpr const char* kAutoPlayKey = "SettingAutoPlaySingleCard";

Speed ReadSpeed(const engine::PrefsStore& prefs);
void WriteSpeed(engine::PrefsStore& prefs, Speed speed);
// 1, 2 and 4.
float TimeScaleOf(Speed speed);
// "NORMAL", "FAST", "VERY FAST".
const char* SpeedCaption(Speed speed);

bool ReadFlag(const engine::PrefsStore& prefs, const char* key);
void WriteFlag(engine::PrefsStore& prefs, const char* key, bool on);

}  // namespace game_settings
