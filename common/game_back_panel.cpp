// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/game_back_panel.h"

#include "common/closes_on_back.h"
#include "common/panel_animations.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

// Answers the back key with a question panel and carries out the reply. The panel itself is moved
// by PanelAnimations, while the dark background behind it is faded here, which is why TogglePanel
// is called with its overlay argument false. The background's active flag covers the whole time
// from opening to the end of the closing fade; the fade group's interactable flag drops as soon as
// closing begins, so IsShowing needs both. An action left by AskBefore takes the place of the
// usual leaving until the panel is hidden or the action is used.
void GameBackPanel::Awake() {
    instance = this;
    WantBackKey();
}

// An open panel closes first; the question comes only when none is open.
void GameBackPanel::OnBackKey() {
    if (ClosesOnBack::CloseTopmost()) return;
    ShowBackPanel();
}

bool GameBackPanel::IsShowing() const {
    return backPanelDarkBackground && mBackPanelCg && backPanelDarkBackground->GetElement().ActiveSelf() &&
           mBackPanelCg->interactable;
}

void GameBackPanel::ShowBackPanel() {
    // An active background means the panel is open or still fading out.
    if (!backPanelDarkBackground || !mBackPanelCg || backPanelDarkBackground->GetElement().ActiveSelf()) return;
    if (onShowing) onShowing();
    if (PanelAnimations* panels = PanelAnimations::instance.Get()) panels->TogglePanel(*mBackPanelCg, true, false);
    engine::Ref<engine::Image> background(backPanelDarkBackground);
    float duration = panelMoveDur;
    // The zero-length tween makes the image transparent before it is activated, so the fade to
    // 0.65 starts from nothing. The callbacks hold a Ref and a copied duration, not `this`,
    // because the scene may be gone when they run.
    engine::Tweens().ImageAlpha(*backPanelDarkBackground, 0, 0).OnComplete([background, duration] {
        engine::Image* image = background.Get();
        if (!image) return;
        image->GetElement().SetActive(true);
        engine::Tweens().ImageAlpha(*image, 0.65f, duration);
    });
}

void GameBackPanel::AskBefore(std::function<void()> instead) {
    // Stored before showing: if the question is already up, ShowBackPanel returns early, yet quit
    // now does the new action.
    leaveInstead = std::move(instead);
    ShowBackPanel();
}

void GameBackPanel::HideBackPanel() {
    // Dropped ahead of the null checks, so a dismissed question cannot leave its action behind for
    // the next one.
    leaveInstead = nullptr;
    if (!backPanelDarkBackground || !mBackPanelCg) return;
    if (PanelAnimations* panels = PanelAnimations::instance.Get()) panels->TogglePanel(*mBackPanelCg, false, false);
    engine::Ref<engine::Element> background(backPanelDarkBackground->GetElement());
    engine::Tweens().ImageAlpha(*backPanelDarkBackground, 0, panelMoveDur).OnComplete([background] {
        if (engine::Element* e = background.Get()) e->SetActive(false);
    });
}

void GameBackPanel::OnQuitButtonClick() {
    engine::Log::Line("__OnQuitButtonClick: On Click, isInGameScene = ", isInGameScene);
    if (onReturningToLobbyCallback) onReturningToLobbyCallback();
    if (leaveInstead) {
        // Moved to a local and cleared first, so the action may itself call AskBefore or
        // HideBackPanel without destroying the function being run.
        std::function<void()> instead = std::move(leaveInstead);
        leaveInstead = nullptr;
        instead();
        return;
    }
    if (isInGameScene) {
        GetEngine().LoadScene("LobbyScene");
        return;
    }
    engine::Log::Line("__OnQuitButtonClick: Quit game");
    GetEngine().Quit();
}
