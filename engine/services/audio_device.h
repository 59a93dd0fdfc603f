// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound output: named clips played once at a volume on numbered voices, several at
// a time. The desktop version plays through SDL2_mixer; the headless one counts.
#include <limits>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts `clip` once on `voice` (voices are the sound players of the game's pool,
    // numbered from 0); a voice that is still playing is cut off.
    virtual void Play(int voice, const std::string& clip, float volume) = 0;
    // Whether the voice is still playing.
    virtual bool IsPlaying(int voice) const = 0;

    // A device may give the sound hardware back when nothing has played for a while
    // (an idle lobby should not keep a sound server mixing silence) and take it again
    // at the next Play. The frame loop calls ReleaseIfIdle after each pass and, even
    // while it sleeps on input, wakes for it within IdleReleaseIn() seconds
    // (infinity: nothing to give back).
    virtual double IdleReleaseIn() const { return std::numeric_limits<double>::infinity(); }
    virtual void ReleaseIfIdle() {}
};

// Plays nothing, but keeps what was asked. A voice counts as playing for
// `clipSeconds` of the engine clock after it started.
class HeadlessAudioDevice : public AudioDevice {
public:
    struct Played {
        int voice;
        std::string clip;
        float volume;
        double at;
    };
    explicit HeadlessAudioDevice(double clipSeconds = 0.3) : clipSeconds_(clipSeconds) {}
    void Play(int voice, const std::string& clip, float volume) override;
    bool IsPlaying(int voice) const override;
    const std::vector<Played>& Plays() const { return plays_; }

private:
    double clipSeconds_;
    std::vector<Played> plays_;
};

}  // namespace engine
