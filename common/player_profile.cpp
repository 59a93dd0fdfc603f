// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/player_profile.h"

#include "engine/core/log.h"

// Puts a picture and a name into the widgets of one profile, taking them from
// PlayerProfilesManager when no values are passed in. A missing widget is skipped, and without a
// manager the profile keeps what it shows.
void PlayerProfile::Start() {
    if (mIsSettingProfileByDefault) SetProfile();
}

void PlayerProfile::SetProfile(const engine::SpriteAsset& picture, const std::string& name) {
    engine::Log::Line("__SetProfile: playerName = ", name);
    if (playerAvatarImage) playerAvatarImage->SetSprite(picture);
    if (playerNameText) playerNameText->SetText(name);
}

void PlayerProfile::SetProfile() {
    PlayerProfilesManager* manager = PlayerProfilesManager::instance.Get();
    if (!manager) {
        engine::Log::Line("No player profiles manager!");
        return;
    }
    if (profileType == ProfileType::Bot) {
        // The picture is drawn first because it decides which list the name comes from.
        engine::SpriteAsset picture = manager->GetBotAvatar();
        SetProfile(picture, manager->GetBotName(manager->IsAvatarGirl(picture)));
    } else {
        SetProfile(manager->GetClientAvatar(), manager->GetClientName());
    }
}
