#include "engine/sdl/sdl_audio.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/sdl/sound_synth.h"

namespace engine::sdl {

namespace {
constexpr int kFirstVoices = 8;
}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    WaitForClips();
    if (device_) SDL_CloseAudioDevice(device_);
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioDevice::Seconds() {
    return double(SDL_GetTicks64()) / 1000.0;
}

bool SdlAudioDevice::OpenDevice(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = frequency_;
    want.format = AUDIO_F32SYS;
    want.channels = kOutputChannels;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Mix;
    want.userdata = this;
    // No changes allowed: SDL converts our float stereo to what the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audioInit_ = true;
    return true;
}

bool SdlAudioDevice::Open(const std::string& fallbackDriver) {
    if (device_) return true;
    std::string error;
    if (!OpenDevice(&error)) {
        // No sound card (a server, CI): the dummy driver keeps the mixer's timing.
        SDL_setenv("SDL_AUDIODRIVER", fallbackDriver.c_str(), 1);
        std::string second;
        if (!OpenDevice(&second)) Log::Error("Sound: no audio device (", error, "); running silent");
    }
    voices_.assign(kFirstVoices, Voice{});
    if (!synth_.joinable() && clips_.empty()) {
        synth_ = std::thread([this] {
            for (std::string_view name : SynthesisedEffectNames()) {
                Clip clip;
                clip.samples = SynthesiseEffect(name, frequency_);
                if (clip.samples.empty()) continue;
                clip.seconds = double(clip.samples.size()) / frequency_;
                clips_.emplace(std::string(name), std::move(clip));
            }
        });
    }
    if (device_) SDL_PauseAudioDevice(device_, 0);
    return device_ != 0;
}

void SdlAudioDevice::WaitForClips() const {
    if (synth_.joinable()) synth_.join();
}

void SdlAudioDevice::Mix(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudioDevice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const size_t frames = size_t(bytes) / (sizeof(float) * kOutputChannels);
    std::memset(stream, 0, size_t(bytes));
    for (Voice& v : audio->voices_) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        const size_t n = std::min(frames, s.size() - v.position);
        for (size_t i = 0; i < n; ++i) {
            const float x = s[v.position + i] * v.volume;
            out[2 * i] += x;
            out[2 * i + 1] += x;
        }
        v.position += n;
        if (v.position >= s.size()) v.clip = nullptr;
    }
    for (size_t i = 0; i < frames * kOutputChannels; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
}

void SdlAudioDevice::Play(int voice, const std::string& clip, float volume) {
    if (voice < 0) return;
    WaitForClips();
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        if (reported_.insert(clip).second) Log::Error("Sound: no clip named ", clip);
        return;
    }
    if (!device_) {
        if (size_t(voice) >= silentUntil_.size()) silentUntil_.resize(size_t(voice) + 1, 0);
        silentUntil_[size_t(voice)] = Seconds() + it->second.seconds;
        return;
    }
    SDL_LockAudioDevice(device_);
    if (size_t(voice) >= voices_.size())
        voices_.resize(std::max(size_t(voice) + 1, voices_.size() * 2));
    // A voice plays one clip at a time: a new one cuts off what it played.
    voices_[size_t(voice)] = {&it->second, 0, std::clamp(volume, 0.f, 1.f)};
    SDL_UnlockAudioDevice(device_);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    if (voice < 0) return false;
    if (!device_)
        return size_t(voice) < silentUntil_.size() && Seconds() < silentUntil_[size_t(voice)];
    SDL_LockAudioDevice(device_);
    const bool playing = size_t(voice) < voices_.size() && voices_[size_t(voice)].clip;
    SDL_UnlockAudioDevice(device_);
    return playing;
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
    const char* d = device_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return d ? d : "";
}

}  // namespace engine::sdl
