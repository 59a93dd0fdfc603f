// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/player_turn_indication_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"

using game::PlayerTurnIndicationManager;

namespace {

using engine::Vec3;

// Runs the turn indicator on a headless engine: a holder that scales and fades, with a shine
// inside it that spins. Members initialise in declaration order, so the engine, driver, holder and
// shine exist before Make() wires them into the component. The tests toggle the indication, move
// simulated time on to an absolute second, and read scale, alpha and angle back from the elements.
struct TurnIndicationTest : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessDriver jump{engine};
    engine::Element& holder = engine.SceneRoot().CreateChild("TurnHolder");
    engine::Element& shine = holder.CreateChild("Shine");
    PlayerTurnIndicationManager& turn = Make();

    PlayerTurnIndicationManager& Make() {
        auto& t =
            engine.SceneRoot().CreateChild("Seat").AddComponent<PlayerTurnIndicationManager>();
        t.mShineAndPlayAgainHolderCg = &holder.AddComponent<engine::FadeGroup>();
        t.mShineTrans = &shine;
        // Starting hidden and transparent means a visible holder with alpha 1 can only come from
        // the toggle.
        holder.SetActive(false);
        holder.GetComponent<engine::FadeGroup>()->SetAlpha(0);
        engine.AwakePending();
        return t;
    }
    // Takes an absolute time and runs just the difference from now, so a test's times must not go
    // backwards.
    void JumpTo(double t) { jump.RunFor(static_cast<float>(t - jump.Now())); }
    float Angle() const { return shine.LocalEuler().z; }
    float Alpha() const { return holder.GetComponent<engine::FadeGroup>()->alpha; }
};

TEST_F(TurnIndicationTest, OnPopsTheHolderInAndSpinsAFullTurnPerSecond) {
    turn.ToggleTurnIndication(true);
    EXPECT_TRUE(holder.ActiveSelf());
    EXPECT_EQ(holder.LocalScale(), Vec3(0, 0, 0));
    JumpTo(0.3);
    EXPECT_EQ(holder.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(Alpha(), 1);
    JumpTo(0.5);
    EXPECT_NEAR(Angle(), 180, 1e-2);
    JumpTo(1.75);  // loops by restarting from zero
    // 1.75 s is one full turn plus 0.75 of the next, and 0.75 * 360 = 270.
    EXPECT_NEAR(Angle(), 270, 1e-2);
    EXPECT_TRUE(turn.IsSpinning());
}

TEST_F(TurnIndicationTest, OffShrinksAndFadesAndStopsTheSpin0Point3Later) {
    turn.ToggleTurnIndication(true);
    JumpTo(1.0);
    turn.ToggleTurnIndication(false);
    JumpTo(1.25);
    EXPECT_TRUE(turn.IsSpinning());
    EXPECT_GT(Angle(), 0);
    JumpTo(1.3);
    EXPECT_FALSE(turn.IsSpinning());
    EXPECT_EQ(holder.LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(Alpha(), 0);
    const float stoppedAt = Angle();
    JumpTo(2.0);
    EXPECT_EQ(Angle(), stoppedAt);
}

TEST_F(TurnIndicationTest, OnAgainRestartsTheSpinFromZero) {
    turn.ToggleTurnIndication(true);
    JumpTo(0.4);
    turn.ToggleTurnIndication(false);
    JumpTo(1.0);
    // Makes sure the shine rests away from zero, or the reset checked below would prove nothing.
    ASSERT_NE(Angle(), 0);
    turn.ToggleTurnIndication(true);
    EXPECT_EQ(Angle(), 0);
    JumpTo(1.25);
    EXPECT_NEAR(Angle(), 90, 1e-2);
}

TEST_F(TurnIndicationTest, AQuickOnAfterOffKeepsTheNewSpin) {
    turn.ToggleTurnIndication(true);
    JumpTo(0.5);
    turn.ToggleTurnIndication(false);
    JumpTo(0.6);
    turn.ToggleTurnIndication(true);
    // The off at 0.5 was due to stop the spin at 0.8; by 1.5 a stop left pending would have shown.
    JumpTo(1.5);
    EXPECT_TRUE(turn.IsSpinning());
    EXPECT_EQ(holder.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(Alpha(), 1);
}

}  // namespace
