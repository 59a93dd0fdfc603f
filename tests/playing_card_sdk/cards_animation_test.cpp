// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/cards_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "tests/support/card_toolkit_scene.h"

namespace {

using engine::HeadlessDriver;
using engine::Vec2;
using engine::Vec3;

// Runs CardsAnimation on virtual time and checks where cards are at chosen moments. One driver
// jumps from event to event for exact times, while the other advances a sixtieth of a second per
// step, where an end may be late by up to a frame. A shuffle stacks the cards, has them split into
// two halves by 0.75 s, merges small groups from the halves in turn and then calls its end
// callback. The shuffle cases fill the deck first, start the shuffle, and then move the clock.
constexpr float kFrame = 1.0f / 60;

// Members are built in the order declared, and later ones rely on earlier ones: the scene and both
// drivers take the engine, and anim refers to a component of the scene.
struct CardsAnimationTest : ::testing::Test {
    engine::Engine engine;
    testcards::CardToolkitScene scene{engine};
    CardsAnimation& anim = *scene.animation;
    HeadlessDriver jump{engine};
    HeadlessDriver fixed{engine, HeadlessDriver::Mode::FixedStep, kFrame};

    CardView& NewCard(int i = 0) {
        // Counts through a 52-card deck, suit by suit, and wraps after it: i = 14 gives suit 1 and
        // value 3, the three of hearts.
        return scene.builder->GetCardVisual(static_cast<CardType>(i / 13 % 4), 2 + i % 13);
    }
    std::vector<CardView*> NewCards(int n) {
        std::vector<CardView*> out;
        for (int i = 0; i < n; ++i) out.push_back(&NewCard(i));
        return out;
    }
    // Jumps the virtual clock to the absolute time `t`, landing on every event.
    void JumpTo(double t) { jump.RunFor(static_cast<float>(t - jump.Now())); }
    // Place of the k-th card from the bottom of the stack: with gaps of 0.25, Slot(4) lies one
    // unit right of and above the deck's position.
    Vec2 Slot(int k) const {
        return scene.deck->AnchoredPosition() +
               Vec2(anim.cardXGap, anim.cardYGap) * static_cast<float>(k);
    }
};

void ExpectAt(const CardView& v, Vec2 p, const char* what = "") {
    EXPECT_NEAR(v.AnchoredPosition().x, p.x, 1e-3) << v.Name() << " " << what;
    EXPECT_NEAR(v.AnchoredPosition().y, p.y, 1e-3) << v.Name() << " " << what;
}

// --------------------------------------------------------------------- flip and hide

TEST_F(CardsAnimationTest, FlipCompletesAtItsDurationFaceUp) {
    CardView& card = NewCard();
    double doneAt = -1;
    // The duration covers both halves of the turn: the back narrows for 0.15 s, then the front
    // widens for 0.15 s.
    anim.FlipCard(card, 0.3f).OnComplete([&] { doneAt = jump.Now(); });
    JumpTo(0.15);
    // Half way: the back has narrowed away, the front has not yet widened.
    EXPECT_EQ(scene.Back(card).LocalScale().x, 0);
    EXPECT_EQ(scene.Front(card).LocalScale().x, 0);
    jump.RunUntil([&] { return doneAt >= 0; }, 5);
    EXPECT_NEAR(doneAt, 0.3, 1e-4);
    EXPECT_EQ(scene.Front(card).LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(scene.Back(card).LocalScale().x, 0);
}

TEST_F(CardsAnimationTest, HideTakesTwiceItsDurationWithinOneFrame) {
    CardView& card = NewCard();
    bool done = false;
    anim.HideCard(card, 0.3f).OnComplete([&] { done = true; });
    // Snapped face up at once, whatever it showed.
    EXPECT_TRUE(scene.IsFaceUp(card));
    fixed.RunUntil([&] { return done; }, 5);
    // The whole takes 2 x 0.3 = 0.6 s, unlike FlipCard. With fixed steps the end is only noticed
    // on a step, hence the tolerance of one frame.
    EXPECT_NEAR(fixed.Now(), 0.6, kFrame + 1e-4);
    EXPECT_EQ(scene.Back(card).LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(scene.Front(card).LocalScale().x, 0);
}

TEST_F(CardsAnimationTest, FlipOfAFaceUpCardSnapsItFaceDownFirst) {
    CardView& card = NewCard();
    bool done = false;
    anim.FlipCard(card, 0.2f).OnComplete([&] { done = true; });
    jump.RunUntil([&] { return done; }, 5);
    ASSERT_TRUE(scene.IsFaceUp(card));
    // FlipCard always ends face up, so a second flip does not turn the card back over; it starts
    // again from the back.
    anim.FlipCard(card, 0.2f);
    EXPECT_TRUE(scene.IsFaceDown(card));
    JumpTo(jump.Now() + 0.2);
    EXPECT_TRUE(scene.IsFaceUp(card));
}

TEST_F(CardsAnimationTest, FlipUsesTheEases) {
    CardView& card = NewCard();
    anim.FlipCard(card, 1.0f);
    JumpTo(0.25);  // half of the back's InExpo turn: still nearly full width
    // Half way through, InExpo has covered only about 2^-5, or 3 percent, which leaves a width
    // near 0.97; a linear turn would be at 0.5.
    EXPECT_GT(scene.Back(card).LocalScale().x, 0.9f);
    JumpTo(0.75);  // half of the front's OutExpo turn: nearly full width already
    EXPECT_GT(scene.Front(card).LocalScale().x, 0.9f);
}

// ------------------------------------------------------------------ move, rotate, colour

TEST_F(CardsAnimationTest, MoveEndsAtTargetPlusOffset) {
    CardView& card = NewCard();
    bool done = false;
    anim.MoveCardTo(card, {0, 200}, {0, 0}, 0.35f).OnComplete([&] { done = true; });
    jump.RunUntil([&] { return done; }, 5);
    EXPECT_NEAR(jump.Now(), 0.35, 1e-4);
    EXPECT_EQ(card.AnchoredPosition(), Vec2(0, 200));
    anim.MoveCardTo(card, {-40, 10}, {5, -5}, 0.1f);
    JumpTo(jump.Now() + 0.1);
    // The second pair is added to the target: -40 + 5 = -35 and 10 - 5 = 5.
    EXPECT_EQ(card.AnchoredPosition(), Vec2(-35, 5));
}

TEST_F(CardsAnimationTest, RotateTakesTheShortWayToAbsoluteAngles) {
    CardView& card = NewCard();
    card.SetLocalEuler({0, 0, 170});
    anim.RotateCard(card, {0, 0, -170}, 1.0f).SetEase(engine::Ease::Linear);
    JumpTo(0.5);
    // From 170 to -170 the short way is 20 degrees through 180, while the long way would pass 0 at
    // this moment. The absolute value is taken because the angle may wrap to either side of 180.
    EXPECT_NEAR(std::fabs(engine::WrapDegrees(card.LocalEuler().z)), 180, 0.5);
    JumpTo(1.0);
    EXPECT_NEAR(engine::WrapDegrees(card.LocalEuler().z), -170, 1e-3);
}

TEST_F(CardsAnimationTest, ColorTintsTheFrontBackground) {
    CardView& card = NewCard();
    const engine::Color green{0, 1, 0, 1};
    anim.ColorCard(card, green, 0.35f);
    JumpTo(0.2);
    // Some red must be left before the end, so the colour has to blend over time instead of
    // switching at once.
    EXPECT_GT(scene.BackgroundImage(card).color.r, 0);
    JumpTo(0.35);
    EXPECT_EQ(scene.BackgroundImage(card).color, green);
}

// ----------------------------------------------------------------------------- shuffle

// Bottom-to-top order of a merged deck: `step` cards from the first half, as many
// from the second, and so on.
std::vector<int> MergedOrder(int count, int step) {
    // For 30 cards in steps of 2 the half is 15 and the order runs 0 1 15 16 2 3 17 18 and so on
    // to 14 29; the last step has one card from each half.
    const int half = count / 2;
    std::vector<int> order;
    for (int m = 0; m < half; m += step) {
        for (int i = m; i < std::min(m + step, half); ++i) order.push_back(i);
        for (int i = m; i < std::min(m + step, half); ++i) order.push_back(half + i);
    }
    // Integer division leaves one card over when the count is odd: with 5 cards half is 2, and
    // card 4 goes on top.
    for (int i = half + half; i < count; ++i) order.push_back(i);
    return order;
}

// A test fills deck before it calls Shuffle. Calls of the end callback are counted, not just
// flagged, so that a second call would show.
struct ShuffleTest : CardsAnimationTest {
    std::vector<CardView*> deck;
    int ended = 0;
    double endedAt = -1;

    void Shuffle(bool sideways, bool scalingIn = false, HeadlessDriver* clock = nullptr) {
        HeadlessDriver* c = clock ? clock : &jump;
        // The callback runs after this function has returned, so it captures the pointer c by
        // value; a reference to the local would dangle.
        anim.ShuffleDeckAnim(
            deck, sideways,
            [this, c] {
                ++ended;
                endedAt = c->Now();
            },
            scalingIn);
    }
    void ExpectMergedStack() {
        // order[k] is the index, in the list before the shuffle, of the card that must end as
        // child k and at Slot(k), so drawing order and position have to agree.
        const auto order = MergedOrder(static_cast<int>(deck.size()), anim.cardMoveCount);
        ASSERT_EQ(scene.deck->ChildCount(), static_cast<int>(deck.size()));
        for (int k = 0; k < static_cast<int>(order.size()); ++k) {
            CardView& expected =
                *deck[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])];
            EXPECT_EQ(scene.deck->GetChild(k), &expected) << "stack position " << k;
            ExpectAt(expected, Slot(k), "merged slot");
            EXPECT_EQ(expected.LocalScale(), anim.shuffleCardsScale);
        }
    }
};

TEST_F(ShuffleTest, ThirtySidewaysEndsOnceAt4Point3WithTheRiffleOrder) {
    // Off the origin, so slots worked out without the deck's own position would fail.
    scene.deck->SetAnchoredPosition({100, -50});
    deck = NewCards(30);
    std::vector<CardView*> callersList = deck;
    anim.ShuffleDeckAnim(callersList, true, [this] {
        ++ended;
        endedAt = jump.Now();
    });
    // The caller's list may change afterwards without effect.
    std::reverse(callersList.begin(), callersList.end());
    callersList.pop_back();

    // Stacked at once, in list order, the last card on top.
    for (int k = 0; k < 30; ++k) {
        ExpectAt(*deck[k], Slot(k), "stacked");
        EXPECT_EQ(scene.deck->GetChild(k), deck[k]);
    }
    JumpTo(0.75);
    // Sideways split: the first half to the right of the deck, the second to the left.
    for (int i = 0; i < 15; ++i) {
        ExpectAt(*deck[i], Slot(i) + Vec2(150, 0), "first half");
        ExpectAt(*deck[15 + i], Slot(i) - Vec2(150, 0), "second half");
    }
    EXPECT_EQ(ended, 0);
    jump.RunUntil([&] { return ended > 0; }, 10);
    // Halves of 15 in groups of 2 need 8 steps, the last one short: 0.75 + 8 x 0.4 + 0.35 = 4.3.
    EXPECT_NEAR(endedAt, 4.3, 1e-4);
    ExpectMergedStack();
    // Time goes on past the end to catch a callback that fires twice.
    jump.RunFor(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(ShuffleTest, MergeStepsStartEveryPoint4SecondsFirstHalfThenSecond) {
    deck = NewCards(30);
    Shuffle(true);
    // The first step, one in the middle, and the last, which has a single card from each half.
    for (int m : {0, 3, 7}) {
        const double firstStart = 0.75 + 0.4 * m;
        const int first = 2 * m;        // first card of this step's first-half group
        const int second = 15 + 2 * m;  // and of its second-half group
        JumpTo(firstStart);
        ExpectAt(*deck[first], Slot(m * 2) + Vec2(150, 0), "before its step");
        JumpTo(firstStart + 0.1);
        // Each earlier step has put down four cards, so step 3 starts at Slot(12) with card 6,
        // while card 21 still waits in the second half.
        ExpectAt(*deck[first], Slot(4 * m), "first-half group landed");
        ExpectAt(*deck[second], Slot(m * 2) - Vec2(150, 0), "second-half group waits");
        JumpTo(firstStart + 0.3);
        // The second group lies on the first: at slot 14 in step 3, but at 4 x 7 + 1 = 29 in the
        // last step, where only one first-half card came before it.
        ExpectAt(*deck[second], Slot(4 * m + (m == 7 ? 1 : 2)), "second-half group landed");
    }
}

TEST_F(ShuffleTest, EndsWithinOneFrameAtFixedSteps) {
    deck = NewCards(30);
    Shuffle(true, false, &fixed);
    fixed.RunUntil([&] { return ended > 0; }, 10);
    EXPECT_NEAR(endedAt, 4.3, kFrame + 1e-4);
    ExpectMergedStack();
}

TEST_F(ShuffleTest, UprightShuffleSplitsVerticallyAndLeavesCardsTurned) {
    deck = NewCards(30);
    Shuffle(false);
    JumpTo(0.75);
    for (int i = 0; i < 15; ++i) {
        ExpectAt(*deck[i], Slot(i) + Vec2(0, 150), "first half above");
        ExpectAt(*deck[15 + i], Slot(i) - Vec2(0, 150), "second half below");
    }
    jump.RunUntil([&] { return ended > 0; }, 10);
    EXPECT_NEAR(endedAt, 4.3, 1e-4);
    // The quarter turn of an upright shuffle is still there at the end, so code that uses the
    // cards next finds them at -90 degrees.
    for (CardView* v : deck) EXPECT_NEAR(engine::WrapDegrees(v->LocalEuler().z), -90, 1e-3);
    ExpectMergedStack();
}

TEST_F(ShuffleTest, ScalingInGlidesToTheStackAndStillSplitsAt0Point25) {
    anim.shuffleCardsScale = {0.8f, 0.8f, 1};
    deck = NewCards(10);
    for (CardView* v : deck) {
        v->SetAnchoredPosition({400, 300});
        v->SetLocalScale({0.5f, 0.5f, 1});
    }
    Shuffle(true, true);
    // Without scalingIn the cards are on their slots as soon as the call returns; with it they
    // must still be where they were.
    EXPECT_EQ(deck[3]->AnchoredPosition(), Vec2(400, 300)) << "jumped instead of gliding";
    JumpTo(0.125);
    EXPECT_LT(deck[3]->AnchoredPosition().x, 400);
    EXPECT_GT(deck[3]->AnchoredPosition().x, Slot(3).x + 1);
    JumpTo(0.25);
    ExpectAt(*deck[3], Slot(3), "stacked");
    EXPECT_EQ(deck[3]->LocalScale(), Vec3(0.8f, 0.8f, 1));
    // The split moves at constant speed from 0.25 to 0.75.
    JumpTo(0.5);
    // Half of the 0.5 s split has passed, so the card has gone 75 of its 150 units.
    EXPECT_NEAR(deck[3]->AnchoredPosition().x, Slot(3).x + 75, 1.0);
    jump.RunUntil([&] { return ended > 0; }, 10);
    // Five cards per half in groups of 2 make three steps, which ends the shuffle at 2.3 s.
    EXPECT_NEAR(endedAt, 0.75 + 3 * 0.4 + 0.35, 1e-4);
}

TEST_F(ShuffleTest, AnOddDeckMergesItsLastCardToo) {
    // Half is 2, so cards 0 1 and then 2 3 merge in one step, and card 4 follows alone for a
    // further 0.2 s, 1.7 s in all.
    deck = NewCards(5);
    Shuffle(true);
    jump.RunUntil([&] { return ended > 0; }, 10);
    // One step of two and two, then the second half's extra card on top.
    EXPECT_NEAR(endedAt, 0.75 + 0.4 + 0.2 + 0.35, 1e-4);
    ExpectMergedStack();
}

TEST_F(ShuffleTest, AnEmptyDeckStillEnds) {
    // No merge steps run, but the split and closing times still pass, 1.1 s together, and code
    // waiting for the callback goes on.
    Shuffle(true);
    jump.RunUntil([&] { return ended > 0; }, 10);
    EXPECT_NEAR(endedAt, 0.75 + 0.35, 1e-4);
}

TEST_F(ShuffleTest, ACardDestroyedMidShuffleIsSkipped) {
    deck = NewCards(30);
    Shuffle(true);
    JumpTo(0.5);
    // Falls within the split, before any merge step. deck[4] still points at the destroyed view,
    // so the end is checked by child count and not with ExpectMergedStack.
    engine.Destroy(*deck[4]);
    jump.RunUntil([&] { return ended > 0; }, 10);
    EXPECT_NEAR(endedAt, 4.3, 1e-4);
    EXPECT_EQ(scene.deck->ChildCount(), 29);
}

TEST_F(ShuffleTest, ASceneChangeMidShuffleStopsItQuietly) {
    engine.RegisterScene("Empty", [](engine::Element&) {});
    deck = NewCards(30);
    Shuffle(true);
    // Inside the second merge step, which starts at 1.15 s, so moves are under way and more are
    // due.
    JumpTo(1.3);
    engine.LoadScene("Empty");
    // Long enough to pass 4.3 s, when the callback would have run.
    jump.RunFor(5);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(engine.Tweens().ActiveCount(), 0u);
}

TEST_F(CardsAnimationTest, AwakeRegistersTheInstance) {
    EXPECT_EQ(CardsAnimation::instance.Get(), &anim);
}

}  // namespace
