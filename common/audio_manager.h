// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound effects through a growing pool of sound players, so effects may overlap,
// honouring the stored sound switch "SoundPlayerPref" (1 = on). One manager lives for
// the whole run. The players play through the platform's AudioDevice; without one
// nothing is heard and nothing counts as playing.
#include <string>
#include <vector>

#include "common/audio_clips.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// One sound player of the pool (a voice of the AudioDevice).
class SoundPlayer : public engine::Component {
public:
    explicit SoundPlayer(int voice) : voice_(voice) {}
    void PlayOneShot(const std::string& clip, float volume);
    bool IsPlaying() const;
    int Voice() const { return voice_; }
    const char* TypeName() const override { return "SoundPlayer"; }

private:
    int voice_;
};

class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> instance;

    std::vector<SoundPlayer*> audioSources;
    std::string _soundPlayerPref = "SoundPlayerPref";

    void Awake() override;

    // Null when the sound switch is off.
    SoundPlayer* PlayAudioClip(const AudioClips& clip);
    // Plays whatever the switch says.
    SoundPlayer* PlayAudioClip(const std::string& clip, float volume);
    SoundPlayer* GetAvailableAudioSource();
    SoundPlayer* AddNewAudioSource();

    const char* TypeName() const override { return "AudioManager"; }
};
