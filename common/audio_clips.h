// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound effect as a scene sets it: the clip's name and the volume it plays at.
#include <string>

struct AudioClips {
    std::string mClip;
    float mVolume = 0.5f;
    // "AudioClips(card_play, 0.5)".
    std::string ToString() const;
};
