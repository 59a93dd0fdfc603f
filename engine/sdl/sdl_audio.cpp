// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/background_pace.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/sdl/mixer_library.h"
#include "engine/sdl/sound_synth.h"

namespace engine::sdl {

// Plays synthesised effects through SDL2_mixer, or only times them by the wall clock when no
// device opens. One thread loads the library and another fills the clips; the calling thread joins
// each before using its result. A device left quiet is closed through ReleaseIfIdle and reopened
// by Play, the clips staying in memory between.
SdlAudioDevice::~SdlAudioDevice() {
    // Both threads use this object, so they end first. Channels are then halted before their
    // chunks are freed, and the chunks go before the mixer closes.
    if (loader_.joinable()) loader_.join();
    WaitForClips();
    if (open_) mix_->Mix_HaltChannel(-1);
    FreeChunks();
    if (open_) mix_->Mix_CloseAudio();
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Chunks made by Mix_QuickLoad_RAW only point at the clips' data: they outlive a
// closed device and play again once it is reopened in the same format.
void SdlAudioDevice::FreeChunks() {
    // Chunks are made only while the device is open, so mix_ is set wherever one is found. The
    // clip's data and length stay, which lets a silent voice still be timed.
    for (auto& [name, clip] : clips_)
        if (clip.chunk) {
            mix_->Mix_FreeChunk(clip.chunk);
            clip.chunk = nullptr;
        }
}

// A silent voice "plays" on the wall clock, which a test can drive.
double SdlAudioDevice::Seconds() { return WallClock::Current().Now(); }

bool SdlAudioDevice::OpenMixer(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    audioInit_ = true;
    if (mix_->Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kMixerChunkFrames) != 0) {
        *error = SDL_GetError();  // Mix_GetError is SDL's
        // Undoes the init above, so a failed call leaves nothing held and can be repeated with
        // another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioInit_ = false;
        return false;
    }
    return true;
}

void SdlAudioDevice::OpenSoon(const std::string& fallbackDriver) {
    if (open_ || clipsStarted_ || Opening()) return;
    fallbackDriver_ = fallbackDriver;
    loader_ = std::thread([this] {
        // The result is dropped: Open asks for the library again after joining, so mix_ is written
        // only by the calling thread.
        Mixer();
        loaded_ = true;
    });
}

bool SdlAudioDevice::Open(const std::string& fallbackDriver) {
    if (loader_.joinable()) loader_.join();  // the library OpenSoon is loading
    // clipsStarted_ stays set after the first attempt, so a silent device is not retried here, and
    // a released one is left to Play.
    if (open_ || clipsStarted_) return open_;
    std::string error;
    mix_ = Mixer(&error);
    if (mix_) {
        open_ = OpenMixer(&error);
        if (!open_) {
            // No sound card (a server, CI): the dummy driver keeps the mixer's timing.
            SDL_setenv("SDL_AUDIODRIVER", fallbackDriver.c_str(), 1);
            // Kept apart so that the log names the first failure, not the fallback's.
            std::string second;
            open_ = OpenMixer(&second);
        }
    }
    if (!open_) Log::Error("Sound: no audio device (", error, "); running silent");
    if (open_) {
        // The device may differ from what was asked, so the clips are made for what it reports.
        // When silent, frequency_ keeps its default and still gives the clips a length.
        int channels = 0;
        mix_->Mix_QuerySpec(&frequency_, &format_, &channels);
        outputChannels_ = channels;
        channels_ = mix_->Mix_AllocateChannels(8);
    }
    quietFrom_ = Seconds();
    // Comes last because the new thread reads open_ and the format without a lock.
    StartClips();
    return open_;
}

double SdlAudioDevice::IdleReleaseIn() const {
    // A loop asleep on input wakes soon to open the device once the library is in.
    if (Opening()) return kOpeningPoll;
    if (!open_) return AudioDevice::IdleReleaseIn();
    // With the last sound ending at 10.0, a call at 12.5 gives 10.0 + 4.0 - 12.5 = 1.5 seconds;
    // zero or less means the release is due.
    return quietFrom_ + kQuietSecondsBeforeRelease - Seconds();
}

void SdlAudioDevice::ReleaseIfIdle() {
    if (Opening()) {
        if (loaded_) Open(fallbackDriver_);
        return;
    }
    if (!open_ || IdleReleaseIn() > 0) return;
    // The mixer may lag the clock a little: a voice still sounding is let finish.
    if (mix_->Mix_Playing(-1) != 0) {
        quietFrom_ = Seconds();
        return;
    }
    // The clips' thread may still be making chunks with the mixer, so it must end before the
    // close.
    WaitForClips();
    mix_->Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
    open_ = false;
    released_ = true;
}

void SdlAudioDevice::Reopen() {
    released_ = false;
    std::string error;
    if (!OpenMixer(&error)) {
        Log::Error("Sound: the audio device could not be opened again (", error, "); running silent");
        // With released_ and open_ both false, later plays take the silent path and do not try the
        // device again.
        FreeChunks();
        return;
    }
    open_ = true;
    int frequency = 0, channels = 0;
    uint16_t format = 0;
    mix_->Mix_QuerySpec(&frequency, &format, &channels);
    // Closing the mixer dropped its channels, so at least as many as before are asked for again.
    channels_ = mix_->Mix_AllocateChannels(std::max(channels_, 8));
    if (frequency == frequency_ && format == format_ && channels == outputChannels_) return;
    // Another format this time: the clips are made again for it.
    FreeChunks();
    clips_.clear();
    frequency_ = frequency;
    format_ = format;
    outputChannels_ = channels;
    // Runs unpaced on the calling thread; Play has already joined the synthesising thread, so
    // clips_ has no other writer.
    MakeClips();
}

void SdlAudioDevice::StartClips() {
    clipsStarted_ = true;
    hurry_ = false;
    synth_ = std::thread([this] {
        {
            std::unique_lock<std::mutex> lock(hurryMutex_);
            hurried_.wait_for(lock, std::chrono::duration<double>(kClipsDelay),
                              [this] { return hurry_.load(); });
        }
        MakeClips(true);
    });
}

void SdlAudioDevice::WaitForClips() const {
    {
        // Set under the mutex so that the notification cannot fall between the thread's check of
        // hurry_ and its sleep, which would cost the full delay.
        std::lock_guard<std::mutex> lock(hurryMutex_);
        hurry_ = true;
    }
    hurried_.notify_all();
    // The join is what makes clips_ readable without a lock; later calls find nothing to join and
    // return at once.
    if (synth_.joinable()) synth_.join();
}

void SdlAudioDevice::MakeClips(bool paced) {
    BackgroundPace pace;
    auto rest = [&] {
        if (paced && !hurry_) pace.Step();
    };
    for (std::string_view name : SynthesisedEffectNames()) {
        rest();
        std::vector<float> mono = SynthesiseEffect(name, frequency_, rest);
        if (mono.empty()) continue;
        Clip clip;
        clip.seconds = double(mono.size()) / frequency_;
        if (open_) {
            // Synthesised as float mono, then converted to whatever the device took.
            SDL_AudioCVT cvt;
            const int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, frequency_, format_,
                                                Uint8(outputChannels_), frequency_);
            if (built < 0) {
                Log::Error("Sound: cannot convert to the device's format: ", SDL_GetError());
                continue;
            }
            const size_t bytes = mono.size() * sizeof(float);
            // SDL converts in place, so the buffer needs room for the largest stage. 1000 mono
            // samples take 4000 bytes, but 8000 as float stereo; len_cvt then gives the final
            // size.
            clip.data.resize(bytes * size_t(std::max(cvt.len_mult, 1)));
            std::memcpy(clip.data.data(), mono.data(), bytes);
            if (built == 1) {
                cvt.buf = clip.data.data();
                cvt.len = int(bytes);
                SDL_ConvertAudio(&cvt);
                clip.data.resize(size_t(cvt.len_cvt));
            } else {
                clip.data.resize(bytes);
            }
            clip.chunk = mix_->Mix_QuickLoad_RAW(clip.data.data(), Uint32(clip.data.size()));
            // Leaving the clip out means Play never hands the open mixer a null chunk.
            if (!clip.chunk) continue;
        }
        // Moving the vector keeps its heap buffer, so the chunk's pointer into it stays valid.
        clips_.emplace(std::string(name), std::move(clip));
    }
}

void SdlAudioDevice::Play(int voice, const std::string& clip, float volume) {
    if (voice < 0) return;
    // Played before the window opened the device, or while its library was loading.
    if (!clipsStarted_) Open(fallbackDriver_);
    WaitForClips();
    if (released_) Reopen();
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        if (reported_.insert(clip).second) Log::Error("Sound: no clip named ", clip);
        return;
    }
    // The later end wins: if one clip ends at 12.0, a short one ending at 11.5 does not bring the
    // release forward.
    quietFrom_ = std::max(quietFrom_, Seconds() + it->second.seconds);
    if (!open_) {
        if (size_t(voice) >= silentUntil_.size()) silentUntil_.resize(size_t(voice) + 1, 0);
        // Overwrites the voice's earlier end, as a new clip cuts off the old one on a real
        // channel.
        silentUntil_[size_t(voice)] = Seconds() + it->second.seconds;
        return;
    }
    // Doubling keeps reallocations rare: voice 8 with 8 channels gives 16, while voice 20 gives
    // 21.
    if (voice >= channels_)
        channels_ = mix_->Mix_AllocateChannels(std::max(voice + 1, channels_ * 2));
    mix_->Mix_Volume(voice, int(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
    mix_->Mix_PlayChannelTimed(voice, it->second.chunk, 0, -1);  // cuts off what the voice played
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    if (voice < 0) return false;
    if (!open_)
        return size_t(voice) < silentUntil_.size() && Seconds() < silentUntil_[size_t(voice)];
    // A voice at or past channels_ has no channel yet, so it cannot be playing.
    return voice < channels_ && mix_->Mix_Playing(voice) != 0;
}

bool SdlAudioDevice::HasClip(const std::string& clip) const {
    WaitForClips();
    return clips_.count(clip) != 0;
}

double SdlAudioDevice::ClipSeconds(const std::string& clip) const {
    WaitForClips();
    auto it = clips_.find(clip);
    return it == clips_.end() ? 0.0 : it->second.seconds;
}

std::string SdlAudioDevice::DriverName() const {
    const char* d = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

}  // namespace engine::sdl
