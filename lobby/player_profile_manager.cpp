// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/player_profile_manager.h"

#include "common/panel_animations.h"
#include "common/player_profiles_manager.h"
#include "common/player_stats_manager.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text_catalog.h"

using engine::Log;

void PlayerProfileManager::Start() {
    PlayerProfilesManager* profiles = PlayerProfilesManager::instance.Get();
    _playerAvatarKey = profiles ? profiles->mClientAvatarKey : "ClientAvatarIndex";
    _playerNameKey = profiles ? profiles->mClientNameKey : "ClientName";
    engine::PrefsStore& prefs = GetEngine().Prefs();
    // Shown (and edited) as the field can hold it: a longer stored name is cut, in the
    // labels as in the field.
    _playerName = PlayerProfilesManager::ShownClientName(
        prefs.GetString(_playerNameKey, engine::Tr(PlayerProfilesManager::kDefaultClientName)));
    _playerAvatarIndex = prefs.GetInt(_playerAvatarKey, 0);
    if (playerNameInputField) {
        playerNameInputField->SetText(_playerName);
        playerNameInputField->replaceableText = PlayerProfilesManager::kDefaultClientName;
    }
    if (playerNameText) playerNameText->SetText(_playerName);
}

void PlayerProfileManager::OnPlayerNameEdit() {
    Log::Line("_playerName = ", _playerName);
    if (!playerNameInputField) return;
    // Taken as typed: no trimming, and an empty name is a name.
    _playerName = playerNameInputField->Text();
    if (playerNameText) playerNameText->SetText(_playerName);
    if (lobbyPlayerProfile && lobbyPlayerProfile->playerNameText) lobbyPlayerProfile->playerNameText->SetText(_playerName);
    GetEngine().Prefs().SetString(_playerNameKey, _playerName);
}

void PlayerProfileManager::TogglePanel(bool isOn) {
    if (PanelAnimations* panels = PanelAnimations::instance.Get(); panels && mPanelHolderCg)
        panels->TogglePanel(*mPanelHolderCg, isOn, true);
    if (isOn) SetPanel();
}

void PlayerProfileManager::SetPanel() {
    SetStatistics();
    if (!currByTargetXpCountText || !xpSlider || !xpUIManager) return;
    Log::Line("currByTargetXpCountText = ", currByTargetXpCountText->GetElement().Name());
    XpSystem* store = XpSystem::instance.Get();
    int32_t xp = store ? store->GetXp(store->xpCountKey) : 0;
    xpUIManager->SetXpCountInUI(*xpSlider, xpLevelCountText, *currByTargetXpCountText, xp, 0);
}

void PlayerProfileManager::SetStatistics() {
    PlayerStatsManager* stats = PlayerStatsManager::instance.Get();
    if (!stats) return;
    for (size_t i = 0; i < levelStatTexts.size(); ++i) {
        if (!levelStatTexts[i]) continue;
        const auto level = i == 0 ? OpponentLevel::Normal : OpponentLevel::Expert;
        const char* caption = level == OpponentLevel::Expert ? engine::Tr("Against expert opponents:")
                                                             : engine::Tr("Against normal opponents:");
        levelStatTexts[i]->SetText(std::string(caption) + " " +
                                   engine::TrCount("%d game", "%d games", stats->LevelGames(level)) + ", " +
                                   engine::TrNumber("%d won", stats->LevelWins(level)) + ", " +
                                   stats->LevelWinPercentage(level) + "%");
    }
    for (size_t i = 0; i < statICountTexts.size(); ++i) {
        engine::TextLabel* label = statICountTexts[i];
        auto statistic = static_cast<Statistics>(i);
        if (statistic == Statistics::WIN_PERCENTAGE) {
            std::string text = stats->GetWinPercentage();
            if (label) label->SetText(text);
            Log::Line("__SetStatistics: Get Win Percentage");
            Log::Line("__SetStatistics: Statistic Index = ", i);
        } else {
            int32_t value = stats->GetStatistic(statistic, 0);
            if (label) label->SetText(std::to_string(value));
        }
    }
}
