// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/saved_game.h"

#include "engine/core/log.h"
#include "gameplay/rules/round_state_text.h"

namespace game {

// A round's state is stored as text under one key, and reading it back can end in three ways: no
// key, a state, or text that fails to parse. Failed text moves to a separate key, so later loads
// find nothing to retry.
void SaveGame(engine::PrefsStore& prefs, const rules::RoundState& state) {
    prefs.SetString(kSavedGameKey, rules::WriteRoundText(state));
}

void DiscardSavedGame(engine::PrefsStore& prefs) {
    if (prefs.HasKey(kSavedGameKey)) prefs.DeleteKey(kSavedGameKey);
}

void KeepFinishedGame(engine::PrefsStore& prefs, const rules::RoundState& state) {
    // The finished record is written before the saved game is dropped, replacing any earlier one.
    prefs.SetString(kLastGameKey, rules::WriteRoundText(state));
    DiscardSavedGame(prefs);
}

std::optional<rules::RoundState> LoadSavedGame(engine::PrefsStore& prefs) {
    if (!prefs.HasKey(kSavedGameKey)) return std::nullopt;
    const std::string text = prefs.GetString(kSavedGameKey, "");
    rules::RoundTextResult read = rules::ReadRoundText(text);
    if (read.state) return std::move(read.state);
    engine::Log::Error("The saved game cannot be continued: ", read.error,
                       "; it was set aside and a new game starts");
    // Copy first, then delete: the text stays available for inspection.
    prefs.SetString(kUnreadableSavedGameKey, text);
    prefs.DeleteKey(kSavedGameKey);
    return std::nullopt;
}

bool HasSavedGame(engine::PrefsStore& prefs) {
    return LoadSavedGame(prefs).has_value();
}

}  // namespace game
