// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound switch button: shows and flips the stored switch "SoundPlayerPref".
#include "engine/core/component.h"
#include "engine/core/widgets.h"

class AudioButtonManager : public engine::Component {
public:
    static constexpr const char* IsAudioOnPlayerPref = "SoundPlayerPref";

    engine::Image* mAudioImage = nullptr;
    engine::SpriteAsset mAudioOnSprite{"sound_on"};
    engine::SpriteAsset mAudioOffSprite{"sound_off"};

    void Start() override;
    void OnAudioClick();

    const char* TypeName() const override { return "AudioButtonManager"; }
};
