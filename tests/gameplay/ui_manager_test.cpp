// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "gameplay/rules/trump_source.h"
#include "tests/support/card_toolkit_scene.h"

using game::UIManager;

namespace {

using engine::Element;
using engine::Vec2;
using engine::Vec3;

// Takes the place of the game manager: the UI asks for the trump through the TrumpSource
// interface, so a test only sets the field before showing the indicator.
struct FixedTrump : rules::TrumpSource {
    CardType trump = CardType::None;
    CardType GetTrumpType() const override { return trump; }
};

// Builds a UIManager with its places, avatars and trump indicator on a scene of plain elements,
// and moves time with the jump driver. Member order matters: the log sink is installed before the
// engine exists, and the trump, table and hand must stand before ui, whose initialiser uses them.
struct UIManagerTest : ::testing::Test {
    engine::MemoryLogSink log;
    engine::ScopedLogSink scopedLog{&log};
    engine::Engine engine;
    testcards::CardToolkitScene scene{engine};
    engine::HeadlessDriver jump{engine};
    FixedTrump trump;
    Element& table = engine.SceneRoot().CreateChild("Table");
    Element& hand = engine.SceneRoot().CreateChild("Hand");
    UIManager& ui = MakeUi();

    // Called while the fixture is still being constructed, so it may touch only members declared
    // above ui.
    UIManager& MakeUi() {
        auto& u = engine.SceneRoot().CreateChild("UIManager").AddComponent<UIManager>();
        u.mGameManager = &trump;
        u.mCardBuilder = scene.builder;
        u.mCardsAnimation = scene.animation;
        table.SetAnchoredPosition({0, 60});
        // Indexed by seat. The played-card places are children of the table, which is itself
        // shifted by 60, while the avatars hang from the scene root, so anchored positions from
        // the two lists can't be compared directly.
        const Vec2 places[] = {{0, -120}, {260, 0}, {-260, 0}};
        const Vec2 avatars[] = {{0, -480}, {820, 300}, {-820, 300}};
        for (int s = 0; s < 3; ++s) {
            Element& place = table.CreateChild("Played" + std::to_string(s));
            place.SetAnchoredPosition(places[s]);
            u.mPlayerIPlayedCardPosition.push_back(&place);
            Element& avatar = engine.SceneRoot().CreateChild("Avatar" + std::to_string(s));
            avatar.SetAnchoredPosition(avatars[s]);
            u.mPlayerIAvatarTrans.push_back(&avatar);
        }
        Element& holder = engine.SceneRoot().CreateChild("Trump");
        u.mTrumpHolderCg = &holder.AddComponent<engine::FadeGroup>();
        u.mTrumpCardFrameImage = &holder.CreateChild("Frame").AddComponent<engine::Image>();
        u.mTrumpCardIcon = &holder.CreateChild("Icon").AddComponent<engine::Image>();
        u.mTrumpCardBlackFrameSprite = {"trump_frame_black"};
        u.mTrumpCardRedFrameSprite = {"trump_frame_red"};
        // Starts hidden, so that finding it active later proves ToggleRoundTrump switched it on.
        holder.SetActive(false);
        hand.SetAnchoredPosition({-200, -400});
        hand.SetLocalEuler({0, 0, -15});
        // Comes after the slots are filled, so that components find them when they wake.
        engine.AwakePending();
        return u;
    }
    // Lays a card in the hand at a given local x. Its 10 degrees add to the hand's -15, so the
    // card lies at -5 in the world and has to turn to end up straight on the table.
    CardView& CardInHand(CardType type, int value, float x) {
        CardView& v = scene.builder->GetCardVisual(type, value);
        v.SetParent(hand, false);
        v.SetAnchoredPosition({x, 0});
        v.SetLocalEuler({0, 0, 10});
        return v;
    }
    // Takes a point on the clock, not a span: at 0.3, JumpTo(0.5) runs for 0.2 s. The target must
    // not lie before the present time.
    void JumpTo(double t) { jump.RunFor(static_cast<float>(t - jump.Now())); }
};

// Compares x and y only; a difference in z goes unnoticed.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-2) << what;
    EXPECT_NEAR(a.y, b.y, 1e-2) << what;
}

// ------------------------------------------------------------------------ trump indicator

struct TrumpCase {
    CardType trump;
    const char* frame;
    const char* icon;
};

class TrumpIndicator : public UIManagerTest, public ::testing::WithParamInterface<TrumpCase> {};

TEST_P(TrumpIndicator, FrameByColourIconBySuitFadingIn) {
    trump.trump = GetParam().trump;
    // A leftover alpha shows that the fade in starts from 0 and not from whatever value was there.
    ui.mTrumpHolderCg->SetAlpha(0.7f);
    ui.ToggleRoundTrump(true);
    EXPECT_TRUE(ui.mTrumpHolderCg->GetElement().ActiveSelf());
    EXPECT_EQ(ui.mTrumpHolderCg->alpha, 0);
    EXPECT_EQ(ui.mTrumpCardFrameImage->sprite.name, GetParam().frame);
    EXPECT_EQ(ui.mTrumpCardIcon->sprite.name, GetParam().icon);
    JumpTo(0.3);
    EXPECT_EQ(ui.mTrumpHolderCg->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(
    UIManager, TrumpIndicator,
    ::testing::Values(TrumpCase{CardType::Club, "trump_frame_black", "suit_big_club"},
                      TrumpCase{CardType::Diamond, "trump_frame_red", "suit_big_diamond"},
                      TrumpCase{CardType::Spade, "trump_frame_black", "suit_big_spade"},
                      TrumpCase{CardType::Heart, "trump_frame_red", "suit_big_heart"}));

TEST_F(UIManagerTest, HidingFadesOutThenHidesTheIndicator) {
    trump.trump = CardType::Heart;
    ui.ToggleRoundTrump(true);
    JumpTo(0.3);
    ui.ToggleRoundTrump(false);
    // The hide began at 0.3, so this is 0.2 s into it: the indicator is partly faded and must
    // still be active. By 0.6 it is fully faded and inactive.
    JumpTo(0.5);
    EXPECT_TRUE(ui.mTrumpHolderCg->GetElement().ActiveSelf());
    EXPECT_GT(ui.mTrumpHolderCg->alpha, 0);
    JumpTo(0.6);
    EXPECT_EQ(ui.mTrumpHolderCg->alpha, 0);
    EXPECT_FALSE(ui.mTrumpHolderCg->GetElement().ActiveSelf());
}

TEST_F(UIManagerTest, ShowingRightAfterHidingIsNotUndoneByTheOldFade) {
    trump.trump = CardType::Spade;
    ui.ToggleRoundTrump(true);
    JumpTo(0.3);
    ui.ToggleRoundTrump(false);
    // Only 0.1 s into the fade out, which would otherwise end by 0.6 and hide the indicator.
    JumpTo(0.4);
    trump.trump = CardType::Diamond;
    ui.ToggleRoundTrump(true);
    // Well past the time when the old fade would have ended, so a leftover hide would show here.
    // The diamond icon also proves that the trump is read again on each show.
    JumpTo(1.0);
    EXPECT_TRUE(ui.mTrumpHolderCg->GetElement().ActiveSelf());
    EXPECT_EQ(ui.mTrumpHolderCg->alpha, 1);
    EXPECT_EQ(ui.mTrumpCardIcon->sprite.name, "suit_big_diamond");
}

// --------------------------------------------------------------------------- played card

class PlayedCard : public UIManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayedCard, LandsAtTheSeatsPlaceAfterTheMoveDuration) {
    const int seat = GetParam();
    CardView& card = CardInHand(CardType::Club, 12, 40);
    if (seat == 0) scene.animation->FlipCard(card, 0.01f);  // the human's cards lie face up
    // Gives the human card's short flip time to finish before the play starts.
    JumpTo(0.1);
    const double start = jump.Now();
    int called = 0;
    double calledAt = -1;
    ui.PlayerPlayedCardAnimation(card, seat, [&] {
        ++called;
        calledAt = jump.Now() - start;
    });
    Element& place = *ui.mPlayerIPlayedCardPosition[static_cast<std::size_t>(seat)];
    // The card changes parent at once but must not jump on screen. It lay 40 along a hand turned
    // by -15 degrees, so its world offset from the hand is 40 * 0.966 = 38.64 across and 40 *
    // -0.259 = -10.36 down.
    EXPECT_EQ(card.Parent(), &table);
    // Starts from where it lay in the hand.
    ExpectNear(card.WorldPosition(), hand.WorldPosition() + Vec3(40 * 0.966f, 40 * -0.259f, 0),
               "start");
    // Just after the start a computer seat's card still lies face down, while the human's must
    // already be face up and stay so.
    jump.RunFor(0.01f);
    EXPECT_EQ(scene.IsFaceUp(card), seat == 0) << "only a computer seat's card turns";
    jump.RunUntil([&] { return called > 0; }, 5);
    EXPECT_NEAR(calledAt, 0.35, 1e-4);
    EXPECT_EQ(card.AnchoredPosition(), place.AnchoredPosition());
    // Wrapped, so that a whole turn counts as 0.
    EXPECT_NEAR(engine::WrapDegrees(card.WorldEuler().z), 0, 1e-3);
    EXPECT_EQ(card.LocalScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(scene.IsFaceUp(card));
    // Another second would expose a callback that runs twice.
    jump.RunFor(1);
    EXPECT_EQ(called, 1);
}

INSTANTIATE_TEST_SUITE_P(UIManager, PlayedCard, ::testing::Values(0, 1, 2));

// ----------------------------------------------------------------------------- trick win

TEST_F(UIManagerTest, TrickGathersOnTheWinnerThenGoesToTheAvatarAndCallsBackAt0Point7) {
    std::vector<CardView*> trick;
    for (int s = 0; s < 3; ++s) {
        // The same x for each card; what separates them later is the place of the seat that played
        // them.
        CardView& v = CardInHand(CardType::Heart, 9 + s, 0);
        ui.PlayerPlayedCardAnimation(v, s, {});
        trick.push_back(&v);
    }
    // The three plays take 0.35 s, so by 0.5 the cards are at rest and the winner's position can
    // serve as the gathering point.
    JumpTo(0.5);
    const Vec3 winnerAt = trick[1]->WorldPosition();
    const double start = jump.Now();
    int called = 0;
    double calledAt = -1;
    // The winning card's position in the trick is 1 and the winner's seat is 2. They differ, so
    // mixing them up would gather on the wrong card or fly to the wrong avatar.
    ui.PlayerTrickWinAnimation(trick, 1, 2, [&] {
        ++called;
        calledAt = jump.Now() - start;
    });
    EXPECT_TRUE(log.Contains("__PlayerTrickWinAnimation: winnerCardIndex = 1"));
    EXPECT_TRUE(log.Contains("__PlayerTrickWinAnimation: winnerIndex = 2"));
    EXPECT_EQ(trick[1]->SiblingIndex(), table.ChildCount() - 1) << "winner drawn on top";

    // The end of the first stage: all three lie on the winning card at full played size, and the
    // callback has not run yet.
    JumpTo(start + 0.35);
    for (CardView* v : trick) {
        ExpectNear(v->WorldPosition(), winnerAt, v->Name() + " gathered");
        EXPECT_EQ(v->LocalScale(), Vec3(2, 2, 2));
    }
    EXPECT_EQ(trick[1]->SiblingIndex(), table.ChildCount() - 1);
    EXPECT_EQ(called, 0);

    jump.RunUntil([&] { return called > 0; }, 5);
    // Two stages of 0.35 s each, with the callback at the end of the second.
    EXPECT_NEAR(calledAt, 0.7, 1e-4);
    const Vec3 avatar = ui.mPlayerIAvatarTrans[2]->WorldPosition();
    for (CardView* v : trick) {
        ExpectNear(v->WorldPosition(), avatar, v->Name() + " at the avatar");
        // The cards shrink to nothing on their way to the avatar.
        EXPECT_EQ(v->LocalScale(), Vec3(0, 0, 0));
    }
    jump.RunFor(1);
    EXPECT_EQ(called, 1);
}

TEST_F(UIManagerTest, ACardDestroyedDuringTheTrickAnimationIsSkipped) {
    std::vector<CardView*> trick;
    for (int s = 0; s < 3; ++s) trick.push_back(&CardInHand(CardType::Spade, 8 + s, 0));
    int called = 0;
    ui.PlayerTrickWinAnimation(trick, 0, 0, [&] { ++called; });
    JumpTo(0.2);
    // Falls inside the gathering stage, so both stages have to cope with the missing card. Its
    // pointer in trick must not be read from here on.
    engine.Destroy(*trick[2]);
    // The callback must still come once even with a card gone, or the game would wait for it; the
    // limit of 5 keeps the test from running forever.
    jump.RunUntil([&] { return called > 0; }, 5);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(trick[0]->LocalScale(), Vec3(0, 0, 0));
}

}  // namespace
