// SPDX-License-Identifier: GPL-3.0-or-later
// Sound over SDL2_mixer on the dummy and disk drivers, and the synthesised clips.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sound_synth.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using namespace engine;
using namespace engine::sdl;

TEST(SoundSynth, EffectsAreShortLoudEnoughAndEndQuietly) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    } cases[] = {{"card_play", 0.05, 0.3}, {"player_turn", 0.2, 1.0}, {"trick_win", 0.3, 1.2}};
    for (const auto& c : cases) {
        for (int rate : {22050, 44100, 48000}) {
            const auto s = SynthesiseEffect(c.name, rate);
            const double seconds = double(s.size()) / rate;
            EXPECT_GE(seconds, c.minSeconds) << c.name;
            EXPECT_LE(seconds, c.maxSeconds) << c.name;
            float peak = 0;
            for (float v : s) peak = std::max(peak, std::fabs(v));
            EXPECT_GT(peak, 0.5f) << c.name;
            EXPECT_LE(peak, 1.0f) << c.name;
            EXPECT_LT(std::fabs(s.back()), 0.01f) << c.name;  // no click at the end
        }
    }
    EXPECT_TRUE(SynthesiseEffect("no_such_sound", 44100).empty());
    EXPECT_EQ(SynthesisedEffectNames().size(), 3u);
}

// Made beside the frames, a chime may rest between its notes: the samples are the same
// either way, and the rests come where the work is, between notes only.
TEST(SoundSynth, RestsBetweenNotesLeaveTheSamplesAsTheyAre) {
    struct Case {
        const char* name;
        int rests;  // notes less one
    } cases[] = {{"card_play", 0}, {"player_turn", 1}, {"trick_win", 3}};
    for (const auto& c : cases) {
        int rests = 0;
        const std::vector<float> paced = SynthesiseEffect(c.name, 44100, [&] { ++rests; });
        EXPECT_EQ(paced, SynthesiseEffect(c.name, 44100)) << c.name;
        EXPECT_EQ(rests, c.rests) << c.name;
    }
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override { sdltest::PinHeadlessDrivers(); }
};

TEST_F(AudioTest, PlaysOnVoicesAndReportsWhileTheyPlay) {
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_EQ(audio.DriverName(), "dummy");
    for (auto name : SynthesisedEffectNames()) EXPECT_TRUE(audio.HasClip(std::string(name)));
    EXPECT_FALSE(audio.IsPlaying(0));
    audio.Play(0, "card_play", 0.5f);
    EXPECT_TRUE(audio.IsPlaying(0));
    EXPECT_FALSE(audio.IsPlaying(1));
    const double seconds = audio.ClipSeconds("card_play");
    const uint64_t start = SDL_GetTicks64();
    while (audio.IsPlaying(0) && SDL_GetTicks64() - start < 3000) SDL_Delay(10);
    EXPECT_FALSE(audio.IsPlaying(0));
    // Finished after about the clip's length (the dummy driver keeps real time).
    EXPECT_GE(double(SDL_GetTicks64() - start) / 1000.0, seconds * 0.5);
}

TEST_F(AudioTest, PlayingBeforeOpenOpensTheDevice) {
    SdlAudioDevice audio;
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_FALSE(audio.IsPlaying(0));
    audio.Play(0, "card_play", 1);
    EXPECT_FALSE(audio.IsSilent());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_TRUE(audio.IsPlaying(0));
    EXPECT_TRUE(audio.Open());  // a second open keeps the device
}

// The window's way: the library is loaded on a thread after its first frame, and the
// frame loop's pass opens the device once it is in; a sound asked for before that
// opens it at once; a device dropped meanwhile waits for the loading thread.
TEST_F(AudioTest, OpenedSoonTheFrameLoopOpensTheDeviceOnceTheLibraryIsIn) {
    {
        SdlAudioDevice audio;
        audio.OpenSoon();
        EXPECT_TRUE(audio.Opening());
        EXPECT_FALSE(audio.IsDeviceOpen());
        // A loop asleep on input wakes for it.
        EXPECT_LE(audio.IdleReleaseIn(), SdlAudioDevice::kOpeningPoll);
        const uint64_t start = SDL_GetTicks64();
        while (audio.Opening() && SDL_GetTicks64() - start < 5000) {
            audio.ReleaseIfIdle();
            SDL_Delay(1);
        }
        EXPECT_FALSE(audio.Opening());
        EXPECT_TRUE(audio.IsDeviceOpen());
        EXPECT_EQ(audio.DriverName(), "dummy");
        audio.Play(0, "card_play", 1);
        EXPECT_TRUE(audio.IsPlaying(0));
    }
    {
        SdlAudioDevice audio;
        audio.OpenSoon();
        audio.Play(0, "card_play", 1);
        EXPECT_FALSE(audio.Opening());
        EXPECT_TRUE(audio.IsPlaying(0));
    }
    SdlAudioDevice dropped;
    dropped.OpenSoon();
}

TEST_F(AudioTest, HigherVoicesGetChannelsAllocated) {
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.Open());
    const int before = audio.ChannelCount();
    audio.Play(before + 5, "trick_win", 1);
    EXPECT_GT(audio.ChannelCount(), before + 5);
    EXPECT_TRUE(audio.IsPlaying(before + 5));
    EXPECT_FALSE(audio.IsPlaying(-1));
    EXPECT_FALSE(audio.IsPlaying(1000));
}

TEST_F(AudioTest, UnknownClipIsReportedOnce) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    SdlAudioDevice audio;
    audio.Open();
    audio.Play(0, "missing_clip", 1);
    audio.Play(1, "missing_clip", 1);
    EXPECT_EQ(sink.Errors().size(), 1u);
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST_F(AudioTest, DiskDriverRecordsTheSoundThatWasPlayed) {
    const std::string path = sdltest::ScreenshotDir() + "/audio_out.raw";
    std::filesystem::remove(path);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    // The disk driver's pace: it waits this many milliseconds per buffer instead of
    // the buffer's playing time, so the clip is recorded in a fraction of its length.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    uint16_t format = 0;
    {
        SdlAudioDevice audio;
        ASSERT_TRUE(audio.Open());
        ASSERT_EQ(audio.DriverName(), "disk");
        format = audio.Format();
        // Half volume: the clip peaks at 0.7, so the recording at 0.35.
        audio.Play(0, "player_turn", 0.5f);
        const uint64_t start = SDL_GetTicks64();
        while (audio.IsPlaying(0) && SDL_GetTicks64() - start < 3000) SDL_Delay(1);
        SDL_Delay(5);  // a few more buffers, so the clip's tail is on disk
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 1000u);
    size_t nonZero = 0;
    for (char b : bytes) nonZero += b != 0;
    EXPECT_GT(nonZero, bytes.size() / 20);  // a real signal, not silence
    // The disk driver records the mixer's format; the peak shows the volume was applied.
    float peak = 0;
    if (format == AUDIO_S16SYS) {
        std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
        for (int16_t v : samples) peak = std::max(peak, std::fabs(float(v) / 32768.f));
    } else {
        ASSERT_EQ(format, AUDIO_F32SYS);
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        for (float v : samples) peak = std::max(peak, std::fabs(v));
    }
    EXPECT_NEAR(peak, 0.35f, 0.03f);
}

TEST_F(AudioTest, WithoutAnyDriverItRunsSilentWithOneErrorLine) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SdlAudioDevice audio;
    EXPECT_FALSE(audio.Open("no_such_fallback"));
    EXPECT_TRUE(audio.IsSilent());
    ASSERT_EQ(sink.Errors().size(), 1u);
    EXPECT_NE(sink.Errors()[0].find("running silent"), std::string::npos);
    // The game's timing still sees a voice play for its clip's length (on the wall
    // clock, here one that moves only when told).
    ManualClock clock;
    ScopedWallClock scopedClock(clock);
    audio.Play(0, "card_play", 1);
    EXPECT_TRUE(audio.IsPlaying(0));
    clock.Advance(audio.ClipSeconds("card_play") - 0.01);
    EXPECT_TRUE(audio.IsPlaying(0));
    clock.Advance(0.02);
    EXPECT_FALSE(audio.IsPlaying(0));
}

// Quiet for a while, the device is closed (SDL's audio with it, so no thread mixes
// silence); the next sound opens it again and plays, in the same format.
TEST_F(AudioTest, AQuietDeviceIsGivenBackAndTheNextSoundTakesItAgain) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    ManualClock clock;
    ScopedWallClock scopedClock(clock);
    SdlAudioDevice audio;
    ASSERT_TRUE(audio.Open());
    const uint16_t format = audio.Format();
    EXPECT_NEAR(audio.IdleReleaseIn(), SdlAudioDevice::kQuietSecondsBeforeRelease, 1e-9);
    audio.Play(0, "card_play", 1);
    const double clip = audio.ClipSeconds("card_play");
    // The mixer plays in real time: the clip is let finish before the quiet is judged.
    const uint64_t start = SDL_GetTicks64();
    while (audio.IsPlaying(0) && SDL_GetTicks64() - start < 3000) SDL_Delay(5);
    ASSERT_FALSE(audio.IsPlaying(0));
    clock.Advance(clip + SdlAudioDevice::kQuietSecondsBeforeRelease - 0.5);
    EXPECT_NEAR(audio.IdleReleaseIn(), 0.5, 1e-6);
    audio.ReleaseIfIdle();
    EXPECT_TRUE(audio.IsDeviceOpen());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    clock.Advance(0.6);
    audio.ReleaseIfIdle();
    EXPECT_FALSE(audio.IsDeviceOpen());
    EXPECT_FALSE(audio.IsSilent());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_TRUE(std::isinf(audio.IdleReleaseIn()));  // nothing left to give back

    audio.Play(1, "card_play", 1);
    EXPECT_TRUE(audio.IsDeviceOpen());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_EQ(audio.Format(), format);
    EXPECT_TRUE(audio.IsPlaying(1));
    EXPECT_GT(audio.IdleReleaseIn(), SdlAudioDevice::kQuietSecondsBeforeRelease);
    // Given back once more, the device ends from there (its clips freed without a mixer).
    while (audio.IsPlaying(1) && SDL_GetTicks64() - start < 6000) SDL_Delay(5);
    clock.Advance(clip + SdlAudioDevice::kQuietSecondsBeforeRelease);
    audio.ReleaseIfIdle();
    EXPECT_FALSE(audio.IsDeviceOpen());
    EXPECT_TRUE(sink.Errors().empty());
}

TEST_F(AudioTest, FallsBackToTheDummyDriverWithoutAnErrorLine) {
    MemoryLogSink sink;
    ScopedLogSink scope(&sink);
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SdlAudioDevice audio;
    EXPECT_TRUE(audio.Open());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_TRUE(sink.Errors().empty());
}

}  // namespace
