// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lobby's profile panel: the player edits the name and sees the lifetime
// statistics, the level and the XP bar.
#include <string>
#include <vector>

#include "common/player_profile.h"
#include "common/player_profiles_manager.h"
#include "engine/core/component.h"
#include "engine/core/widgets.h"
#include "lobby/ui_xp_system.h"

class PlayerProfileManager : public engine::Component {
public:
    static constexpr int kNameCharacterLimit = PlayerProfilesManager::kClientNameCharacterLimit;

    PlayerProfile* lobbyPlayerProfile = nullptr;
    UIXpSystem* xpUIManager = nullptr;
    std::vector<engine::TextLabel*> statICountTexts;
    // Games, wins and the win percentage against each opponent level (Normal, Expert).
    std::vector<engine::TextLabel*> levelStatTexts;
    engine::FadeGroup* mPanelHolderCg = nullptr;
    engine::InputField* playerNameInputField = nullptr;
    engine::TextLabel* playerNameText = nullptr;
    engine::TextLabel* xpLevelCountText = nullptr;
    engine::TextLabel* currByTargetXpCountText = nullptr;
    engine::Slider* xpSlider = nullptr;

    void Start() override;

    void OnPlayerNameEdit();
    void TogglePanel(bool isOn);

    const std::string& PlayerName() const { return _playerName; }
    int32_t PlayerAvatarIndex() const { return _playerAvatarIndex; }

    const char* TypeName() const override { return "PlayerProfileManager"; }

private:
    void SetPanel();
    void SetStatistics();

    std::string _playerAvatarKey;
    std::string _playerNameKey;
    std::string _playerName;
    int32_t _playerAvatarIndex = 0;
};
