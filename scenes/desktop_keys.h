#pragma once
// The keys a desktop player expects in every scene: M switches the sound, Ctrl+N starts
// a new game and Ctrl+Q quits, both asking first while a game is in progress (the back
// panel's question); closing the window asks the same. F1 and F11 live with "How to
// play" and the window.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"

class DesktopKeys : public engine::Component {
  public:
    // True while a game is being played (not before the lobby, not once it is over).
    std::function<bool()> gameInProgress;
    // Starts a new game at once.
    std::function<void()> newGame;

    void Awake() override;
    bool OnKey(const engine::KeyEvent& key) override;

    // Ctrl+Q and the window's close button.
    bool AskOrQuit();
    void AskOrStartNewGame();

    const char* TypeName() const override { return "DesktopKeys"; }

  private:
    static inline engine::Ref<DesktopKeys> current_;
};
