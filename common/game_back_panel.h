#pragma once
// The back key's panel: asks whether to leave. Its quit button returns from the game
// to "LobbyScene", or quits the app from the lobby.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"

class GameBackPanel : public engine::Component {
public:
    static inline engine::Ref<GameBackPanel> instance;

    engine::FadeGroup* mBackPanelCg = nullptr;
    engine::Image* backPanelDarkBackground = nullptr;
    float panelMoveDur = 0.4f;
    bool isInGameScene = false;
    std::function<void()> onReturningToLobbyCallback;

    void Awake() override;
    void OnBackKey() override;

    void ShowBackPanel();
    void HideBackPanel();
    void OnQuitButtonClick();

    const char* TypeName() const override { return "GameBackPanel"; }
};
