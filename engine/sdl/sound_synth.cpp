// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl {

namespace {

// Each effect is computed sample by sample into a mono float buffer whose length follows from the
// sample rate. SynthesiseEffect picks the generator by name and then runs Finish, which brings the
// raw sum to a common level. The two chimes share AddNotes, while the card sound is made from
// filtered noise and a low sine. Nothing is kept between calls, so the same name and rate give the
// same samples.
constexpr double kTwoPi = 6.283185307179586;

struct Note {
    double start, frequency, decay, gain;
};

// Bell-like tones: a sine with a little second and third harmonic, quick attack,
// exponential decay.
void AddNotes(std::vector<float>& out, int rate, const std::vector<Note>& notes,
              const std::function<void()>& betweenNotes) {
    for (const Note& n : notes) {
        // Runs before each note but the first, so four notes give three calls, and an empty
        // callback is skipped.
        if (betweenNotes && &n != &notes.front()) betweenNotes();
        const size_t first = size_t(n.start * rate);
        // Each note rings on to the end of the buffer and is added to what is there, so notes
        // overlap. At 48000 Hz a note starting at 0.12 s begins at sample 5760.
        for (size_t i = first; i < out.size(); ++i) {
            const double t = double(i - first) / rate;
            // A linear rise over the first 6 ms; starting at full level would click.
            const double attack = std::min(1.0, t / 0.006);
            const double env = attack * std::exp(-t / n.decay);
            const double w = kTwoPi * n.frequency * t;
            out[i] +=
                float(n.gain * env * (std::sin(w) + 0.3 * std::sin(2 * w) + 0.1 * std::sin(3 * w)));
        }
    }
}

std::vector<float> CardPlay(int rate) {
    std::vector<float> out(size_t(0.14 * rate));
    uint32_t seed = 0x9E3779B9u;
    float low = 0, band = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        // Unsigned arithmetic wraps by definition, and the fixed seed makes every run produce the
        // same noise. Read as signed and divided by 2^31, the value lies in [-1, 1].
        seed = seed * 1664525u + 1013904223u;
        const float noise = float(int32_t(seed) / 2147483648.0);
        // A crude band-pass of the noise: the snap of card on cloth, not a hiss.
        low += 0.35f * (noise - low);
        band += 0.5f * (low - band);
        const float snap = (low - band) * float(std::exp(-t / 0.018));
        const float thump = float(std::sin(kTwoPi * 170 * t) * std::exp(-t / 0.03));
        out[i] = 2.2f * snap + 0.5f * thump;
    }
    return out;
}

std::vector<float> PlayerTurn(int rate, const std::function<void()>& betweenNotes) {
    std::vector<float> out(size_t(0.55 * rate));
    AddNotes(out, rate, {{0.0, 659.25, 0.12, 0.5}, {0.12, 880.0, 0.16, 0.5}}, betweenNotes);
    return out;
}

std::vector<float> TrickWin(int rate, const std::function<void()>& betweenNotes) {
    std::vector<float> out(size_t(0.8 * rate));
    AddNotes(out, rate,
             {{0.00, 523.25, 0.10, 0.4},
              {0.08, 659.25, 0.10, 0.4},
              {0.16, 783.99, 0.12, 0.4},
              {0.24, 1046.5, 0.22, 0.45}},
             betweenNotes);
    return out;
}

void Finish(std::vector<float>& s, int rate) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // Scales the loudest sample to 0.7; a raw peak of 1.4 gives a gain of 0.5. A silent or empty
    // buffer gets 0 instead of a division by zero.
    const float gain = peak > 0 ? 0.7f / peak : 0.f;
    const size_t fade = std::min(s.size(), size_t(0.01 * rate));
    for (size_t i = 0; i < s.size(); ++i) {
        float g = gain;
        // At 48000 Hz the fade covers 480 samples, falling from a factor of 1 to 1/480. Below 100
        // Hz the fade is 0 samples long and this branch is not reached, so nothing is divided by
        // zero.
        if (i + fade >= s.size()) g *= float(s.size() - i) / float(fade);  // no click at the end
        s[i] = std::clamp(s[i] * g, -1.f, 1.f);
    }
}

}  // namespace

const std::vector<std::string_view>& SynthesisedEffectNames() {
    static const std::vector<std::string_view> names = {"card_play", "player_turn", "trick_win"};
    return names;
}

std::vector<float> SynthesiseEffect(std::string_view name, int sampleRate,
                                    const std::function<void()>& betweenNotes) {
    // A rate of zero or less would give a meaningless buffer size, so it yields an empty result,
    // just like an unknown name.
    if (sampleRate <= 0) return {};
    std::vector<float> s;
    if (name == "card_play")
        s = CardPlay(sampleRate);
    else if (name == "player_turn")
        s = PlayerTurn(sampleRate, betweenNotes);
    else if (name == "trick_win")
        s = TrickWin(sampleRate, betweenNotes);
    else
        return {};
    Finish(s, sampleRate);
    return s;
}

}  // namespace engine::sdl
