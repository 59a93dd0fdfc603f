// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One profile on screen: an avatar picture and a name. With mIsSettingProfileByDefault
// it fills itself from the PlayerProfilesManager when its scene starts.
#include <string>

#include "common/player_profiles_manager.h"
#include "engine/core/component.h"
#include "engine/core/widgets.h"

class PlayerProfile : public engine::Component {
public:
    engine::Image* playerAvatarImage = nullptr;
    engine::TextLabel* playerNameText = nullptr;
    ProfileType profileType = ProfileType::CLIENT;
    bool mIsSettingProfileByDefault = true;

    void Start() override;

    void SetProfile(const engine::SpriteAsset& picture, const std::string& name);
    // Fills the profile from the live manager by `profileType`.
    void SetProfile();

    const char* TypeName() const override { return "PlayerProfile"; }
};
