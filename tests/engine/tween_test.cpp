// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/widgets.h"

using namespace engine;

namespace {

// Checks tweens, sequences, timers and easing curves against a clock that the tests control. The
// fixture's driver advances in frames of 1/60 s, so ends measured with it may be off by one frame;
// tests that need exact times put a second driver in its default mode on the same engine. The
// manager makes a tween, its handle configures it, and later steps play it, apply its values and
// fire its callbacks. Misuse is caught by a check failure handler that records the message.
constexpr float kFrame = 1.0f / 60;

struct TweenTest : ::testing::Test {
    // The engine must stay the first member, because the driver, the element and the manager
    // reference are all initialised from it in this order.
    Engine engine;
    HeadlessDriver fixed{engine, HeadlessDriver::Mode::FixedStep, kFrame};
    Element& e = engine.SceneRoot().CreateChild("e");
    TweenManager& tw = engine.Tweens();

    // Runs fixed frames until `flag` is set; returns the clock then.
    double TimeWhen(const bool& flag, float limit = 10) {
        // The flag is taken by reference, so the predicate sees a callback change it. The limit
        // bounds the run if the flag is never set, and the time returned then fails the caller's
        // comparison.
        fixed.RunUntil([&] { return flag; }, limit);
        return fixed.Now();
    }
};

TEST_F(TweenTest, TwoStepSequenceCompletesAtTheSumWithinOneFrame) {
    bool done = false;
    Sequence s = tw.MakeSequence(e);
    s.Append(tw.ScaleX(e, 0, 0.15f)).Append(tw.ScaleX(e, 1, 0.15f)).OnComplete([&] { done = true; });
    // The sum of 0.3 s is exactly 18 frames, but float rounding may push completion into the next
    // one, hence a tolerance of one frame.
    EXPECT_NEAR(TimeWhen(done), 0.3, kFrame + 1e-4);
    EXPECT_FLOAT_EQ(e.LocalScale().x, 1);
}

// Appending where a step can no longer run as asked is reported, naming the call.
TEST_F(TweenTest, MisusedAppendsAreReportedNamingTheCall) {
    struct Case {
        const char* name;
        std::function<void(TweenTest&)> misuse;
        std::string message;
    };
    const std::string appendTo = "Sequence::Append: the sequence ";
    const std::string appending = "Sequence::Append: the tween ";
    const std::string started = "has started or is a step of another; append before it plays";
    const std::string gone = "is gone (finished, killed or never made)";
    const Case cases[] = {
        {"to a started sequence",
         [](TweenTest& t) {
             Sequence s = t.tw.MakeSequence(t.e);
             s.Append(t.tw.ScaleX(t.e, 2, 1));
             // A single frame is enough to start the sequence, and from then on it takes no more
             // steps.
             t.fixed.Step(kFrame);
             s.Append(t.tw.ScaleX(t.e, 3, 1));
         },
         appendTo + started},
        {"to a step of another sequence",
         [](TweenTest& t) {
             Sequence inner = t.tw.MakeSequence(t.e);
             // Becoming a step of the outer sequence closes the inner one to appends, although no
             // time has passed.
             t.tw.MakeSequence(t.e).Append(inner);
             inner.Append(t.tw.ScaleX(t.e, 3, 1));
         },
         appendTo + started},
        {"to a finished sequence",
         [](TweenTest& t) {
             Sequence s = t.tw.MakeSequence(t.e);
             // A sequence without steps finishes on its first update, so the handle refers to
             // nothing afterwards.
             t.fixed.Step(kFrame);
             s.Append(t.tw.ScaleX(t.e, 3, 1));
         },
         appendTo + gone},
        {"to a sequence never made", [](TweenTest& t) { Sequence().Append(t.tw.ScaleX(t.e, 3, 1)); },
         appendTo + gone},
        {"an interval to a killed sequence",
         [](TweenTest& t) {
             Sequence s = t.tw.MakeSequence(t.e);
             s.Kill();
             s.AppendInterval(1);
         },
         "Sequence::AppendInterval: the sequence " + gone},
        {"a sequence to itself",
         [](TweenTest& t) {
             Sequence s = t.tw.MakeSequence(t.e);
             s.Append(s);
         },
         "Sequence::Append: a sequence cannot be a step of itself"},
        {"a step of another sequence",
         [](TweenTest& t) {
             Tween step = t.tw.ScaleX(t.e, 2, 1);
             // The first append is accepted; the second one, to another sequence, must be the only
             // one reported.
             t.tw.MakeSequence(t.e).Append(step);
             t.tw.MakeSequence(t.e).Append(step);
         },
         appending + "is already a step of a sequence"},
        {"a tween that is playing",
         [](TweenTest& t) {
             Tween playing = t.tw.ScaleX(t.e, 2, 1);
             t.fixed.Step(kFrame);
             t.tw.MakeSequence(t.e).Append(playing);
         },
         appending + "has already started playing"},
        {"a killed tween",
         [](TweenTest& t) {
             Tween killed = t.tw.ScaleX(t.e, 2, 1);
             killed.Kill();
             t.tw.MakeSequence(t.e).Append(killed);
         },
         appending + gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryLogSink sink;
        ScopedLogSink scoped(&sink);
        std::vector<std::string> broken;
        // The handler collects the message in place of the usual reaction to a failed check, so
        // the misuse can return and the loop goes on.
        ScopedCheckFailureHandler record([&](std::string_view m) { broken.emplace_back(m); });
        c.misuse(*this);
        // Whole lists are compared, so a second report of the same misuse would fail as well as a
        // missing one.
        EXPECT_EQ(sink.Errors(), std::vector<std::string>{c.message});
        EXPECT_EQ(broken, std::vector<std::string>{c.message});
        // Some cases leave tweens playing on the shared element; they must not run on into the
        // next case.
        tw.KillAll();
    }
}

// The step refused by a started sequence plays on its own; the sequence keeps its length.
TEST_F(TweenTest, AStepRefusedByAStartedSequenceStillPlaysAlone) {
    std::vector<std::string> broken;
    ScopedCheckFailureHandler record([&](std::string_view m) { broken.emplace_back(m); });
    bool done = false;
    Sequence s = tw.MakeSequence(e);
    s.Append(tw.ScaleX(e, 2, 0.2f)).OnComplete([&] { done = true; });
    fixed.Step(kFrame);
    Tween late = tw.AnchorPos(e, {50, 0}, 0.5f);
    s.Append(late);
    ASSERT_EQ(broken.size(), 1u);
    // Had the late 0.5 s tween been accepted, the sequence would end near 0.7 s instead of 0.2 s.
    EXPECT_NEAR(TimeWhen(done), 0.2, kFrame + 1e-4);
    EXPECT_TRUE(late.IsActive());
    fixed.RunFor(0.5f);
    EXPECT_EQ(e.AnchoredPosition(), Vec2(50, 0));
}

TEST_F(TweenTest, DelayThenTweenStartsPlayingAtTheDelay) {
    double startedAt = -1;
    bool done = false;
    // OnStart fires when the delay is over, not when the tween is made, so the end comes at 0.3 +
    // 0.25 = 0.55 s.
    tw.AnchorPos(e, {10, 0}, 0.25f).SetDelay(0.3f).OnStart([&] { startedAt = fixed.Now(); }).OnComplete([&] { done = true; });
    double end = TimeWhen(done);
    EXPECT_NEAR(startedAt, 0.3, kFrame + 1e-4);
    EXPECT_NEAR(end, 0.55, kFrame + 1e-4);
    EXPECT_EQ(e.AnchoredPosition(), Vec2(10, 0));
}

TEST_F(TweenTest, EventJumpLandsCallbacksExactly) {
    // This driver moves from event to event instead of by fixed frames, so the end at 0.15 + 0.2 +
    // 0.15 = 0.5 s is met to within 0.0001 s.
    HeadlessDriver jump(engine);
    double doneAt = -1;
    Sequence s = tw.MakeSequence(e);
    s.Append(tw.ScaleX(e, 0, 0.15f)).AppendInterval(0.2f).Append(tw.ScaleX(e, 1, 0.15f)).OnComplete([&] { doneAt = jump.Now(); });
    jump.RunUntil([&] { return doneAt >= 0; }, 5);
    EXPECT_NEAR(doneAt, 0.5, 1e-4);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextUpdate) {
    bool done = false;
    tw.Fade(e.AddComponent<FadeGroup>(), 0.25f, 0).OnComplete([&] { done = true; });
    // Even a tween of no duration does not finish inside the call that makes it, which leaves time
    // to attach OnComplete. The next update completes it, even one of 0 s.
    EXPECT_FALSE(done);
    fixed.Step(0);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(e.GetComponent<FadeGroup>()->alpha, 0.25f);
}

TEST_F(TweenTest, EmptySequenceWithDelayIsATimer) {
    bool done = false;
    tw.Delay(e, 0.4f, [&] { done = true; });
    EXPECT_NEAR(TimeWhen(done), 0.4, kFrame + 1e-4);
}

TEST_F(TweenTest, ShortestRotationCrossesZero) {
    e.SetLocalEuler({0, 0, 350});
    // The short way from 350 to 10 degrees is +20. Linear easing makes half the time half the
    // angle, so the midpoint can be checked.
    tw.Rotate(e, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    fixed.RunFor(0.5f);
    // Half way the short way round is 360 (= 0), not 180.
    EXPECT_NEAR(WrapDegrees(e.LocalEuler().z), 0, 1.0);
    fixed.RunFor(0.6f);
    EXPECT_NEAR(WrapDegrees(e.LocalEuler().z), 10, 1e-3);
}

TEST_F(TweenTest, FullTurnBeyond360LoopsFromZero) {
    e.SetLocalEuler({0, 0, 0});
    // Taken the short way, a turn from 0 to 360 would be no movement at all; this mode keeps the
    // full turn. A loop count of -1 repeats without end, so the tween stays active until it is
    // killed.
    Tween spin = tw.Rotate(e, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    fixed.RunFor(0.5f);
    EXPECT_NEAR(e.LocalEuler().z, 180, 1.5);
    fixed.RunFor(1.0f);
    // At 1.5 s the second turn is half done, so the angle is 180 again. One frame turns 6 degrees,
    // so the tolerance of 1.5 would show a loop that is a frame off.
    EXPECT_NEAR(e.LocalEuler().z, 180, 1.5);
    EXPECT_TRUE(spin.IsActive());
    spin.Kill();
    EXPECT_FALSE(spin.IsActive());
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    int completed = 0;
    Tween a = tw.AnchorPos(e, {100, 0}, 1.0f).OnComplete([&] { ++completed; });
    fixed.RunFor(0.2f);
    // Without completion the value stays where it is and OnComplete is not called; Kill(true)
    // below jumps to the end value and calls it once.
    a.Kill(false);
    Vec2 at = e.AnchoredPosition();
    fixed.RunFor(1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(e.AnchoredPosition(), at);

    Tween b = tw.AnchorPos(e, {0, 50}, 1.0f).OnComplete([&] { ++completed; });
    fixed.Step(kFrame);
    b.Kill(true);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(e.AnchoredPosition(), Vec2(0, 50));
    // A dead handle is inert.
    b.Kill(true);
    // Adding 10 instead of 1 would make a callback that was accepted by the dead handle easy to
    // tell from a second completion.
    b.SetDelay(3).OnComplete([&] { completed += 10; });
    fixed.RunFor(0.1f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DestroyedTargetStopsQuietly) {
    bool called = false;
    Element& card = engine.SceneRoot().CreateChild("card");
    tw.Scale(card, 0, 0.5f).OnComplete([&] { called = true; });
    // One step first, so that the tween is already playing when its target is destroyed.
    fixed.Step(kFrame);
    engine.Destroy(card);
    fixed.RunFor(1.0f);
    EXPECT_FALSE(called);
    EXPECT_EQ(tw.ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenMadeInACallbackStartsOnTheNextUpdate) {
    Element& other = engine.SceneRoot().CreateChild("o");
    bool second = false;
    tw.Delay(e, 0.1f, [&] { tw.AnchorPos(other, {30, 0}, 0.2f).OnComplete([&] { second = true; }); });
    HeadlessDriver jump(engine);
    jump.RunUntil([&] { return second; }, 5);
    // The inner tween starts counting at the moment of the callback: 0.1 + 0.2 = 0.3 s, with no
    // frame lost between them.
    EXPECT_NEAR(jump.Now(), 0.3, 1e-4);
}

TEST_F(TweenTest, PathEndsOnTheLastPointAndColourAndFloatTweensReachTheirEnds) {
    tw.LocalPath(e, {{100, 100, 0}, {200, 0, 0}}, 1.0f).SetEase(Ease::InExpo);
    Image& img = e.AddComponent<Image>();
    tw.Color(img, Color(0, 1, 0, 1), 0.35f);
    float value = 0;
    // The getter and setter refer to a local variable. The tween ends at 0.5 s, within the 1.1 s
    // run, so it does not touch the variable after the test returns.
    tw.Float(e, [&] { return value; }, [&](float v) { value = v; }, 7, 0.5f);
    fixed.RunFor(1.1f);
    EXPECT_FLOAT_EQ(e.LocalPosition().x, 200);
    EXPECT_FLOAT_EQ(e.LocalPosition().y, 0);
    EXPECT_EQ(img.color, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(value, 7);
}

struct EaseCase {
    Ease ease;
    // Expected value at half time. InQuad gives 0.5 * 0.5 = 0.25 and InExpo 2^(10 * (0.5 - 1)) =
    // 2^-5 = 0.03125; the Out forms are one minus these, 0.75 and 0.96875.
    float mid;
};
class EaseTable : public ::testing::TestWithParam<EaseCase> {};
TEST_P(EaseTable, EndPointsAndMidpoint) {
    auto c = GetParam();
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0), 0) << ToText(c.ease);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1) << ToText(c.ease);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.mid, 1e-4) << ToText(c.ease);
}
INSTANTIATE_TEST_SUITE_P(Eases, EaseTable,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                                           EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::Flash, 0.5f}));

TEST(EaseDefault, IsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }

}  // namespace
