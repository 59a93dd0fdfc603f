// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys a desktop player expects in every scene: M switches the sound, Ctrl+N starts
// a new game and Ctrl+Q quits, both asking first while a game is in progress (the back
// panel's question). The window's close button quits at once, since a game in progress
// is saved and can be continued. F1 and F11 live with "How to play" and the window.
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

    const char* TypeName() const override { return "DesktopKeys"; }
};
