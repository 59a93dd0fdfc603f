// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound effects of a scene. The first one becomes instance; a later one takes
// over only when the previous one is gone (its scene was unloaded).
#include "common/audio_clips.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class UiAudioClips : public engine::Component {
public:
    static inline engine::Ref<UiAudioClips> instance;

    AudioClips mCardPlay{"card_play", 0.5f};
    AudioClips mPlayerTrickWinSound{"trick_win", 0.5f};
    AudioClips mPlayerTurn{"player_turn", 0.5f};

    void Awake() override;

    const char* TypeName() const override { return "UiAudioClips"; }
};
