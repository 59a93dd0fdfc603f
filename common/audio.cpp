// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>

#include "common/audio_button_manager.h"
#include "common/audio_clips.h"
#include "common/audio_manager.h"
#include "common/ui_audio_clips.h"
#include "engine/core/element.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/audio_device.h"

namespace {
// Null when no engine is running or the platform has no audio, so sound players can be called in
// either case.
engine::AudioDevice* Device() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->GetPlatform().audio : nullptr;
}
}  // namespace

std::string AudioClips::ToString() const { return engine::Log::Join("AudioClips(", mClip, ", ", mVolume, ")"); }

// ------------------------------------------------------------------- SoundPlayer

void SoundPlayer::PlayOneShot(const std::string& clip, float volume) {
    if (engine::AudioDevice* device = Device()) device->Play(voice_, clip, volume);
}

// False without a device, so the pool then hands out its first player again and does not grow.
bool SoundPlayer::IsPlaying() const {
    engine::AudioDevice* device = Device();
    return device && device->IsPlaying(voice_);
}

// ------------------------------------------------------------------- AudioManager

void AudioManager::Awake() {
    if (instance && instance.Get() != this) {
        GetEngine().Destroy(GetElement());
    } else {
        instance = this;
        GetEngine().DontDestroyOnLoad(GetElement());
    }
    engine::PrefsStore& prefs = GetEngine().Prefs();
    // Written only when the key is absent, so a stored 0 from an earlier run keeps the sound off.
    if (!prefs.HasKey(_soundPlayerPref)) prefs.SetInt(_soundPlayerPref, 1);
}

SoundPlayer* AudioManager::PlayAudioClip(const AudioClips& clip) {
    engine::Log::Line("Play audio clip", clip);
    // Read on every call, so a flipped switch counts from the next effect on. Any value but 1
    // means off.
    if (GetEngine().Prefs().GetInt(_soundPlayerPref, 1) != 1) return nullptr;
    return PlayAudioClip(clip.mClip, clip.mVolume);
}

SoundPlayer* AudioManager::PlayAudioClip(const std::string& clip, float volume) {
    SoundPlayer* player = GetAvailableAudioSource();
    player->PlayOneShot(clip, volume);
    return player;
}

// Takes the first idle player in pool order and adds one only when all are busy.
SoundPlayer* AudioManager::GetAvailableAudioSource() {
    for (SoundPlayer* player : audioSources)
        if (!player->IsPlaying()) return player;
    return AddNewAudioSource();
}

SoundPlayer* AudioManager::AddNewAudioSource() {
    // The size before the push is the new voice number: with two players in the pool, voices 0 and
    // 1, the next is voice 2 on "AudioSource2".
    int voice = static_cast<int>(audioSources.size());
    engine::Element& child = GetElement().CreateChild("AudioSource" + std::to_string(voice));
    SoundPlayer& player = child.AddComponent<SoundPlayer>(voice);
    audioSources.push_back(&player);
    return &player;
}

// ------------------------------------------------------------------- UiAudioClips

void UiAudioClips::Awake() {
    // The first one to wake stays the instance; later ones are left in place, not destroyed.
    if (!instance) instance = this;
}

// ------------------------------------------------------------------- AudioButtonManager

void AudioButtonManager::Start() {
    // Uses the same default of 1 as AudioManager, so the button shows "on" before anything is
    // stored.
    bool on = GetEngine().Prefs().GetInt(IsAudioOnPlayerPref, 1) == 1;
    if (mAudioImage) mAudioImage->SetSprite(on ? mAudioOnSprite : mAudioOffSprite);
}

void AudioButtonManager::OnAudioClick() {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    // The stored value decides, not the sprite shown, so the switch flips even without an image.
    bool wasOn = prefs.GetInt(IsAudioOnPlayerPref, 1) == 1;
    if (mAudioImage) mAudioImage->SetSprite(wasOn ? mAudioOffSprite : mAudioOnSprite);
    prefs.SetInt(IsAudioOnPlayerPref, wasOn ? 0 : 1);
}
