// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// engine::AudioDevice over SDL2_mixer: one mixer channel per voice (more channels
// are allocated as higher voices are used), the synthesised effects as clips.
//
//     engine::sdl::SdlAudioDevice audio;
//     audio.Open();                          // never fails hard: may run silent
//     engine.GetPlatform().audio = &audio;   // keep it alive while the engine runs
//
// Without a sound device it retries with SDL's dummy driver, and failing that runs
// silent after one error line; a silent voice still counts as playing for its
// clip's length, so the game's timing does not depend on having a sound card.
//
// When nothing has played for kQuietSecondsBeforeRelease the device is closed (the
// audio subsystem with it), so an idle scene keeps no sound server busy mixing
// silence; the next Play opens it again before it plays.
//
// SDL2_mixer is loaded by Open (mixer_library.h), and the effects are synthesised on
// a thread of their own that Open starts (in the device's format; about 10 ms of
// processor time the caller need not wait for). The thread starts on them kClipsDelay
// after the open (the window's first full frames, its still layers' cache made, come
// first) and paces itself as background work (engine/core/background_pace.h), so
// that the work spreads over the frames drawn meanwhile; the first call that needs a
// clip waits for them (and the thread then neither waits nor rests). The window asks
// for the device after its first frame with OpenSoon: the library (about 10 ms of
// dynamic linking) is loaded on a thread, and the frame loop's pass after that
// (ReleaseIfIdle) opens the device, so no frame waits for the linking.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/audio_device.h"

struct Mix_Chunk;

namespace engine::sdl {

struct MixerLibrary;

class SdlAudioDevice final : public AudioDevice {
  public:
    static constexpr double kQuietSecondsBeforeRelease = 4.0;
    // While OpenSoon's library loads, how soon the frame loop looks again (seconds).
    static constexpr double kOpeningPoll = 0.005;
    // How long after the open the clips' thread waits before it starts (seconds).
    static constexpr double kClipsDelay = 0.5;
    // The mixer's buffer in sample frames: the sound thread wakes once per buffer, all
    // the time the device is open (about 46 ms at 44.1 kHz). Half of it woke twice as
    // often for a latency a card's sound does not need: measured with SDL's dummy
    // driver, 3.4 ms of CPU a second at 1024 frames, 1.6 ms at 2048.
    static constexpr int kMixerChunkFrames = 2048;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device and starts synthesising the clips; false when it runs silent.
    // The fallback driver is tried when the default one fails. Playing before Open
    // opens the device first.
    bool Open(const std::string& fallbackDriver = "dummy");
    // Loads SDL2_mixer on a thread of its own; the first ReleaseIfIdle after it is
    // loaded opens the device (as Open does), and so does anything that needs it first.
    void OpenSoon(const std::string& fallbackDriver = "dummy");
    // OpenSoon was asked and the device is not opened yet.
    bool Opening() const { return loader_.joinable(); }
    // No device could be had: sounds are timed but not heard.
    bool IsSilent() const { return !open_ && !released_; }
    // The device is open now (not silent, not given back while quiet).
    bool IsDeviceOpen() const { return open_; }

    void Play(int voice, const std::string& clip, float volume) override;
    bool IsPlaying(int voice) const override;
    double IdleReleaseIn() const override;
    void ReleaseIfIdle() override;

    bool HasClip(const std::string& clip) const;
    double ClipSeconds(const std::string& clip) const;
    int ChannelCount() const { return channels_; }
    // The device's format as opened (for tests and the log).
    int Frequency() const { return frequency_; }
    int OutputChannels() const { return outputChannels_; }
    uint16_t Format() const { return format_; }
    std::string DriverName() const;

  private:
    struct Clip {
        std::vector<uint8_t> data;  // owned here: Mix_QuickLoad_RAW does not copy
        Mix_Chunk* chunk = nullptr;
        double seconds = 0;
    };
    bool OpenMixer(std::string* error);
    // After a release: the device again, in the clips' format (made again if it changed).
    void Reopen();
    void FreeChunks();
    void StartClips();
    // `paced`: on the synthesising thread, resting between clips and notes unless hurried.
    void MakeClips(bool paced = false);
    void WaitForClips() const;
    static double Seconds();

    const MixerLibrary* mix_ = nullptr;
    bool open_ = false, audioInit_ = false, clipsStarted_ = false;
    bool released_ = false;  // closed while quiet; Play opens it again
    double quietFrom_ = 0;   // wall-clock time the last sound ends
    int frequency_ = 44100, outputChannels_ = 2, channels_ = 0;
    uint16_t format_ = 0;
    // Written by the synthesising thread until it is joined (WaitForClips).
    mutable std::thread synth_;
    mutable std::atomic<bool> hurry_{false};  // someone waits for the clips
    mutable std::mutex hurryMutex_;
    mutable std::condition_variable hurried_;
    // Loads the library for OpenSoon; loaded_ is set by it as it ends.
    std::thread loader_;
    std::atomic<bool> loaded_{false};
    std::string fallbackDriver_ = "dummy";  // OpenSoon's, for the open it leads to
    std::map<std::string, Clip> clips_;
    mutable std::set<std::string> reported_;
    std::vector<double> silentUntil_;  // per voice, when running silent
};

}  // namespace engine::sdl
