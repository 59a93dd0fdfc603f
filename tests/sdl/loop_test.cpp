// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop: the loop's clock into Engine::Frame, sleeping while nothing moves.
// The loop runs on a manual clock: its waits pass on that clock, not in real time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <limits>
#include <string>

#include "engine/core/flow_watch.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/services/audio_device.h"
#include "tests/sdl/sdl_fixture.h"

namespace {

using namespace engine;

class LoopTest : public sdltest::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Win().UseClock(&clock_);
    }
    void TearDown() override { Win().UseClock(nullptr); }
    // Seconds the loop's clock has moved since `start`.
    double Since(double start) const { return clock_.Now() - start; }
    void Settle() {
        Win().RequestRedraw();
        Win().Step(0);
    }
    ManualClock clock_;
};

TEST_F(LoopTest, IdleSceneIsNotRedrawn) {
    Background(Color::Black());
    Settle();
    const uint64_t draws = Win().DrawCount();
    const double start = clock_.Now();
    for (int i = 0; i < 3; ++i) Win().Step(0.05);
    // Each pass slept its whole budget: nothing moves, so nothing woke it.
    EXPECT_GE(Since(start), 0.15 - 1e-9);
    EXPECT_EQ(Win().DrawCount(), draws);
}

// A device that wants to give the sound hardware back at a moment of the loop's clock.
class QuietAudio : public AudioDevice {
  public:
    explicit QuietAudio(const ManualClock& clock, double releaseAt) : clock_(clock), releaseAt_(releaseAt) {}
    void Play(int, const std::string&, float) override {}
    bool IsPlaying(int) const override { return false; }
    double IdleReleaseIn() const override { return released ? std::numeric_limits<double>::infinity() : releaseAt_ - clock_.Now(); }
    void ReleaseIfIdle() override {
        if (!released && clock_.Now() >= releaseAt_ - 1e-9) released = true;
    }
    bool released = false;

  private:
    const ManualClock& clock_;
    double releaseAt_;
};

TEST_F(LoopTest, AnIdleLoopWakesToGiveTheSoundDeviceBack) {
    Background(Color::Black());
    Settle();
    const double start = clock_.Now();
    QuietAudio audio(clock_, start + 0.5);
    Eng().GetPlatform().audio = &audio;
    // Asleep on input with nothing moving, the loop still wakes for the device.
    Win().Step(std::numeric_limits<double>::infinity());
    Eng().GetPlatform().audio = nullptr;
    EXPECT_TRUE(audio.released);
    EXPECT_NEAR(Since(start), 0.5, 0.002);
}

TEST_F(LoopTest, RunningTweenIsDrawnEveryFrameWithRealTime) {
    Element& e = Rect(Root(), {0, 0}, {100, 100}, Color::White());
    Settle();
    Eng().Tweens().AnchorPos(e, {400, 0}, 0.3f).SetEase(Ease::Linear);
    const uint64_t draws = Win().DrawCount();
    const double t0 = Eng().GetTime().time;
    while (Eng().Tweens().ActiveCount() > 0 && Eng().GetTime().time - t0 < 2) Win().Step(1);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 400);
    // About 0.3 s of frames at the display rate, not one jump and not a busy spin.
    EXPECT_GE(Win().DrawCount() - draws, 3u);
    EXPECT_LE(Win().DrawCount() - draws, 60u);
    EXPECT_GE(Eng().GetTime().time - t0, 0.3 - 1e-3);
    EXPECT_LT(Eng().GetTime().time - t0, 0.8);
}

TEST_F(LoopTest, EndlessLoopTweenKeepsDrawing) {
    Element& e = Rect(Root(), {0, 0}, {100, 100}, Color::White());
    Settle();
    Eng().Tweens().Rotate(e, {0, 0, 90}, 0.2f).SetLoops(-1);
    const uint64_t draws = Win().DrawCount();
    for (int i = 0; i < 5; ++i) Win().Step(1);
    EXPECT_EQ(Win().DrawCount() - draws, 5u);
}

TEST_F(LoopTest, TimerWaitingOutItsDelayLetsTheLoopSleep) {
    Element& e = Rect(Root(), {0, 0}, {100, 100}, Color::White());
    Settle();
    bool fired = false;
    Eng().Tweens().Delay(e, 0.6f, [&] { fired = true; });
    const uint64_t draws = Win().DrawCount();
    const double start = clock_.Now();
    int steps = 0;
    while (!fired && Since(start) < 3) {
        Win().Step(1);
        ++steps;
    }
    EXPECT_TRUE(fired);
    // A few passes, not one per display frame, and nothing drawn: the screen never changed.
    EXPECT_LE(steps, 8);
    EXPECT_EQ(Win().DrawCount(), draws);
}

TEST_F(LoopTest, DelayedTweenIsDrawnOnceItMoves) {
    Element& e = Rect(Root(), {-300, 0}, {100, 100}, Color::White());
    Settle();
    Eng().Tweens().AnchorPos(e, {300, 0}, 0.3f).SetDelay(0.3f);
    const uint64_t draws = Win().DrawCount();
    const double t0 = Eng().GetTime().time;
    while (Eng().Tweens().ActiveCount() > 0 && Eng().GetTime().time - t0 < 2) Win().Step(1);
    EXPECT_FLOAT_EQ(e.AnchoredPosition().x, 300);
    EXPECT_GE(Win().DrawCount() - draws, 3u);
}

TEST_F(LoopTest, TweenStartedByAClickAfterIdleStartsFromItsBeginning) {
    Element& mover = Rect(Root(), {-400, 0}, {50, 50}, Color{1, 0, 0, 1});
    Element& button = Rect(Root(), {300, 0}, {200, 100}, Color::White());
    button.AddComponent<Button>().AddListener([&] {
        Eng().Tweens().AnchorPos(mover, {400, 0}, 1.0f).SetEase(Ease::Linear);
    });
    Settle();
    Win().Step(0.7);  // idle for a while
    const Vec2 p = View().CanvasToWindowPoint(button.WorldCenter());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(p.x);
    e.button.y = int(p.y);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    Win().Step(0);
    Win().Step(1);
    // The 0.7 s of idling did not count towards the new tween (it would be past
    // the middle, x = 160, if it had); a loaded machine may take a long frame or two.
    EXPECT_LT(mover.AnchoredPosition().x, 0);
}

// A flow whose last step never calls back.
class StuckFlow : public FlowWatch {
  public:
    bool Running() const override { return true; }
    bool AwaitsPerson() const override { return false; }
    std::string_view FlowName() const override { return "game"; }
    std::string Where() const override { return "round 1, trick 2"; }
};

TEST_F(LoopTest, AStalledFlowIsWrittenToTheLogOnce) {
    MemoryLogSink sink;
    ScopedLogSink scoped(&sink);
    Element& holder = Root().CreateChild("Flow");
    StuckFlow& flow = holder.AddComponent<StuckFlow>();
    Settle();
    Eng().Tweens().Delay(flow, 0.05f, [] {});
    for (int i = 0; i < 20 && sink.Errors().empty(); ++i) Win().Step(0.1);
    for (int i = 0; i < 3; ++i) Win().Step(0.01);
    EXPECT_EQ(sink.Errors(), std::vector<std::string>{"game stalled in round 1, trick 2"});
    Eng().Destroy(holder);
    Win().Step(0);
}

// Its own suite: a quit request stays with the engine.
class QuitTest : public sdltest::WindowTest {};

TEST_F(QuitTest, ClosingTheWindowQuits) {
    Win().RequestRedraw();
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(Win().Step(0));
    EXPECT_TRUE(Eng().QuitRequested());
    EXPECT_FALSE(Win().Step(0));
}

}  // namespace
