// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/desktop_keys.h"

#include "common/audio_button_manager.h"
#include "common/game_back_panel.h"
#include "engine/core/engine.h"
#include "gameplay/saved_game.h"
#include "scenes/settings_panel.h"

// Turns Ctrl+Q, Ctrl+N and M into quitting, a new game and the sound switch, asking first while
// gameInProgress says a game is running. The scene supplies that hook and newGame; without
// newGame, Ctrl+N does nothing.
void DesktopKeys::Awake() {
    WantKeys();
}

// True means the question is up and quitting waits for its answer; false leaves the decision to
// the caller.
bool DesktopKeys::AskOrQuit() {
    GameBackPanel* back = GameBackPanel::instance.Get();
    if (!back || !gameInProgress || !gameInProgress()) return false;
    engine::Engine* engine = &GetEngine();
    back->AskBefore([engine] { engine->Quit(); });
    return true;
}

bool DesktopKeys::GameKeptForLater() const {
    const engine::PrefsStore& prefs = GetEngine().Prefs();
    return !prefs.IsMemoryOnly() && prefs.SaveProblem().empty() && prefs.HasKey(game::kSavedGameKey);
}

// Unlike Ctrl+Q, closing the window asks nothing when the game is kept.
bool DesktopKeys::AskBeforeClosing() {
    if (GameKeptForLater()) return false;
    return AskOrQuit();
}

void DesktopKeys::AskOrStartNewGame() {
    if (!newGame) return;
    GameBackPanel* back = GameBackPanel::instance.Get();
    if (back && gameInProgress && gameInProgress()) {
        back->AskBefore(newGame);
        return;
    }
    newGame();
}

bool DesktopKeys::OnKey(const engine::KeyEvent& key) {
    // Otherwise holding M would flip the sound again and again.
    if (key.repeat) return false;
    if (key.ctrl && key.key == engine::Key::Q) {
        if (!AskOrQuit()) GetEngine().Quit();
        return true;
    }
    if (key.ctrl && key.key == engine::Key::N) {
        AskOrStartNewGame();
        return true;
    }
    if (!key.ctrl && key.key == engine::Key::M) {
        if (SettingsPanel* settings = SettingsPanel::instance.Get()) {
            settings->ToggleSound();
        } else {
            // Without a settings panel the stored value is flipped directly; unset counts as on,
            // so the first press stores 0.
            engine::PrefsStore& prefs = GetEngine().Prefs();
            prefs.SetInt(AudioButtonManager::IsAudioOnPlayerPref,
                         prefs.GetInt(AudioButtonManager::IsAudioOnPlayerPref, 1) == 1 ? 0 : 1);
        }
        return true;
    }
    return false;
}
