// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The back key's panel: asks whether to leave. Its quit button returns from the game
// to "LobbyScene", or quits the app from the lobby.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/widgets.h"

class GameBackPanel : public engine::Component {
public:
    static inline engine::Ref<GameBackPanel> instance;

    engine::FadeGroup* mBackPanelCg = nullptr;
    engine::Image* backPanelDarkBackground = nullptr;
    float panelMoveDur = 0.4f;
    bool isInGameScene = false;
    std::function<void()> onReturningToLobbyCallback;
    // What the quit button does this once instead of its usual way (a new game or
    // quitting the app, asked for from the keyboard or the window); cleared on close.
    std::function<void()> leaveInstead;
    // Runs each time the question comes up, before it shows (a scene brings its
    // message up to date there).
    std::function<void()> onShowing;

    void Awake() override;
    void OnBackKey() override;

    void ShowBackPanel();
    // Asks the same question, and on "leave" does `instead`.
    void AskBefore(std::function<void()> instead);
    void HideBackPanel();
    // The question is up (not closing).
    bool IsShowing() const;
    void OnQuitButtonClick();

    const char* TypeName() const override { return "GameBackPanel"; }
};
