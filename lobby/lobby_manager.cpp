// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/lobby_manager.h"

#include "common/ad_manager.h"
#include "common/analytics_manager.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/services/share_sheet.h"
#include "engine/core/text_catalog.h"

// Handles the lobby's entry and its two buttons: it removes the banner on start, loads the game
// scene and opens the share sheet.
void LobbyManager::Start() {
    if (AdManager* ads = AdManager::instance.Get()) ads->DestroyBannerAd();
}

void LobbyManager::OnGameButtonClick() {
    // The XP is saved before the scene loads, while it is still the value from before the game.
    if (XpSystem* xp = XpSystem::instance.Get()) xp->SaveXpBeforeGame();
    GetEngine().LoadScene("GameScene");
}

void LobbyManager::OnShareButtonClick() {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.Get()) analytics->LogEvent(EventNames::SHARE_BUTTON_CLICK);
    Share();
}

std::string LobbyManager::ShareText() const {
    return std::string(engine::Tr(kShareGreeting)) + "\n" + mShareLink;
}

void LobbyManager::Share() {
    // The sheet opens once the frame that saw the press is over.
    engine::Ref<LobbyManager> self(this);
    // The weak reference covers a lobby that is gone by the time the delayed call runs; a platform
    // without a share sheet shows nothing.
    engine::Tweens().Delay(*this, 0, [self] {
        LobbyManager* lobby = self.Get();
        if (!lobby) return;
        if (engine::ShareSheet* sheet = lobby->GetEngine().GetPlatform().shareSheet)
            sheet->Share(kShareSubject, lobby->ShareText());
    });
}
