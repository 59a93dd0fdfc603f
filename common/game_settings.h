// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's settings, each one key in the store, read where it takes effect.
// A missing key is the default, which is how the game plays as shipped.
#include <cstdint>

#include "engine/store/prefs_store.h"

namespace engine {
class Engine;
}

namespace game_settings {

// Every animation and wait of a game (shuffle included) runs this many times faster.
enum class Speed : int32_t { Normal = 0, Fast = 1, VeryFast = 2 };
inline constexpr int32_t kSpeedCount = 3;
inline constexpr const char* kSpeedKey = "SettingGameSpeed";
// How long a finished trick lies on the table before it is gathered, from its last
// card's landing: the shortest is the game's own pause before a trick is judged.
inline constexpr const char* kTrickStayKey = "SettingTrickStay";
inline constexpr int32_t kTrickStayCount = 4;
// The step stored under kTrickStayKey (0 = the shortest), and its length: 0.4, 1, 2 and 3 s.
int32_t ReadTrickStay(const engine::PrefsStore& prefs);
void WriteTrickStay(engine::PrefsStore& prefs, int32_t step);
float TrickStaySeconds(int32_t step);
// "0.4 s", "1 s", ... (for the catalogue).
const char* TrickStayCaption(int32_t step);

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

// The stored speed for the scene being built (a game, the card demo): its tweens and
// waits run at that pace.
void ApplyStoredSpeed(engine::Engine& engine);

bool ReadFlag(const engine::PrefsStore& prefs, const char* key);
void WriteFlag(engine::PrefsStore& prefs, const char* key, bool on);

}  // namespace game_settings
