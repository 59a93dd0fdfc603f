#pragma once
// engine::AudioDevice over SDL's own audio: one voice per channel of a small mixer
// running in SDL's audio callback (more voices are made as higher ones are used), the
// synthesised effects as clips.
//
//     engine::sdl::SdlAudioDevice audio;
//     audio.Open();                          // never fails hard: may run silent
//     engine.GetPlatform().audio = &audio;   // keep it alive while the engine runs
//
// Without a sound device it retries with SDL's dummy driver, and failing that runs
// silent after one error line; a silent voice still counts as playing for its
// clip's length, so the game's timing does not depend on having a sound card.
//
// The effects are synthesised on a thread of their own, started by Open (they take
// about 15 ms, which the window's start need not wait for); the first call that needs
// a clip waits for them. SDL2_mixer is not used: for a few mono clips it only adds its
// decoders' libraries, about 9 ms of dynamic linking at every start of the game.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/audio_device.h"

namespace engine::sdl {

class SdlAudioDevice final : public AudioDevice {
  public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device and starts synthesising the clips; false when it runs silent.
    // The fallback driver is tried when the default one fails.
    bool Open(const std::string& fallbackDriver = "dummy");
    bool IsSilent() const { return device_ == 0; }

    void Play(int voice, const std::string& clip, float volume) override;
    bool IsPlaying(int voice) const override;

    bool HasClip(const std::string& clip) const;
    double ClipSeconds(const std::string& clip) const;
    int ChannelCount() const { return int(voices_.size()); }
    // The format the clips are mixed in (for tests and the log); SDL converts it to
    // whatever the device takes.
    int Frequency() const { return frequency_; }
    int OutputChannels() const { return kOutputChannels; }
    uint16_t Format() const { return AUDIO_F32SYS; }
    std::string DriverName() const;

  private:
    static constexpr int kOutputChannels = 2;
    struct Clip {
        std::vector<float> samples;  // mono
        double seconds = 0;
    };
    struct Voice {
        const Clip* clip = nullptr;  // null: not playing
        size_t position = 0;
        float volume = 1;
    };
    bool OpenDevice(std::string* error);
    void WaitForClips() const;
    static void Mix(void* self, Uint8* stream, int bytes);
    static double Seconds();

    SDL_AudioDeviceID device_ = 0;
    bool audioInit_ = false;
    int frequency_ = 44100;
    // Written by the synthesising thread until it is joined (WaitForClips).
    mutable std::thread synth_;
    std::map<std::string, Clip> clips_;
    std::vector<Voice> voices_;  // the audio callback's, under SDL_LockAudioDevice
    mutable std::set<std::string> reported_;
    std::vector<double> silentUntil_;  // per voice, when running silent
};

}  // namespace engine::sdl
