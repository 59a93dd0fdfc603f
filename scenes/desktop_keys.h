// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a desktop player expects in every scene: M switches the sound, Ctrl+N starts
// a new game and Ctrl+Q quits, both asking first while a game is in progress (the back
// panel's question). The window's close button quits at once when the game in progress
// is kept in the store to be continued later, and asks the same question when it is
// not (a store that cannot save). F1 and F11 live with "How to play" and the window.
#include <functional>

#include "engine/core/component.h"

class DesktopKeys : public engine::Component {
  public:
    // True while a game is being played (not before the lobby, not once it is over).
    std::function<bool()> gameInProgress;
    // Starts a new game at once.
    std::function<void()> newGame;

    void Awake() override;
    bool OnKey(const engine::KeyEvent& key) override;

    // Ctrl+Q: asks (true) while a game is played, else false and the caller quits.
    bool AskOrQuit();
    void AskOrStartNewGame();
    // The window's close button (Engine::onCloseRequest): asks (true) while a game is
    // played that could not be continued after a restart; else false and the app quits.
    bool AskBeforeClosing();
    // The game in progress is in the store, and the store keeps what it is given.
    bool GameKeptForLater() const;

    const char* TypeName() const override { return "DesktopKeys"; }
};
