// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game in progress, kept in the store so it can be continued after leaving the
// game, closing the window or a crash. It is written at each rule step that the
// game can go on from (a round begun, trump chosen, a trade or trick finished, a
// round finished) and goes with that frame's commit; it is removed when the game
// ends or a new game replaces it.
#include <optional>

#include "engine/store/prefs_store.h"
#include "gameplay/rules/round_state.h"

namespace game {

inline constexpr const char* kSavedGameKey = "SavedGame";
// The record of the last finished game (for its review, and to compare games).
inline constexpr const char* kLastGameKey = "LastGame";
// Where a saved game that could not be read is set aside.
inline constexpr const char* kUnreadableSavedGameKey = "SavedGameUnreadable";

void SaveGame(engine::PrefsStore& prefs, const rules::RoundState& state);
void DiscardSavedGame(engine::PrefsStore& prefs);
// The game is over: its record becomes the last game and the saved game goes.
void KeepFinishedGame(engine::PrefsStore& prefs, const rules::RoundState& state);
// The saved game, when there is one that reads. One that does not is set aside with
// an error line, so it is reported once and offered never.
std::optional<rules::RoundState> LoadSavedGame(engine::PrefsStore& prefs);
// Whether the lobby may offer "Continue game" (reads it, setting it aside if need be).
bool HasSavedGame(engine::PrefsStore& prefs);

}  // namespace game
