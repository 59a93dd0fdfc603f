// SPDX-License-Identifier: GPL-3.0-or-later
// A trade between the two computer seats moves cards the human never saw: no frame of
// it shows one of their faces. A card the human gave away is turned face down.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/headless_driver.h"
#include "gameplay/ai.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "tests/gameplay/seat_test_support.h"
#include "tests/support/card_toolkit_scene.h"

using game::AI;
using game::GameManager;
using game::HandManager;

namespace {

struct AiTradeFacesTest : ::testing::Test {
    engine::Engine engine;
    testcards::CardToolkitScene cards{engine};
    engine::HeadlessDriver frames{engine, engine::HeadlessDriver::Mode::FixedStep, 1.0f / 60};
    engine::Element& managers = engine.SceneRoot().CreateChild("Managers");
    GameManager& game = managers.AddComponent<GameManager>();
    HandManager& hand = managers.AddComponent<HandManager>();
    std::vector<AI*> seats;

    void SetUp() override {
        seats = seattest::AddComputerSeats(engine.SceneRoot(), game, hand);
        frames.Step(0);
    }
    // Ten face-down cards of one suit run for a seat.
    std::vector<CardEntry> Hand(int firstCard) {
        std::vector<CardEntry> out;
        for (int k = 0; k < 10; ++k) {
            auto type = static_cast<CardType>((firstCard + k) / 8 % 4);
            CardView& view = cards.builder->GetCardVisual(type, 7 + (firstCard + k) % 8);
            out.push_back(CardEntry{&view, MakeCard(type, 7 + (firstCard + k) % 8)});
        }
        return out;
    }
};

TEST_F(AiTradeFacesTest, CardsTradedBetweenTheComputerSeatsStayFaceDown) {
    seats[1]->SetPlayingCards(Hand(0), nullptr);
    seats[2]->SetPlayingCards(Hand(10), nullptr);
    frames.RunFor(1);
    std::vector<CardView*> views;
    for (AI* seat : {seats[1], seats[2]})
        for (const CardEntry& e : seat->mPlayingCards) {
            ASSERT_TRUE(cards.IsFaceDown(*e.view));
            views.push_back(e.view);
        }
    bool done = false;
    seats[1]->TradeCards(2, 3, [&] { done = true; });
    int facesShown = 0;
    for (int frame = 0; frame < 60 * 6 && !done; ++frame) {
        frames.Step(1.0f / 60);
        for (CardView* view : views) facesShown += cards.Front(*view).LocalScale().x != 0;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(facesShown, 0) << "frames x cards in which a computer seat's card showed its face";
}

// The human seat's cards are face up; one a computer seat takes is turned face down.
TEST_F(AiTradeFacesTest, ACardTakenFromAFaceUpHandIsTurnedFaceDown) {
    std::vector<CardEntry> shown = Hand(0);
    for (const CardEntry& e : shown) cards.animation->FlipCard(*e.view, 0);
    seats[0]->SetPlayingCards(shown, nullptr);
    seats[1]->SetPlayingCards(Hand(10), nullptr);
    frames.RunFor(1);
    bool done = false;
    seats[1]->TradeCards(0, 2, [&] { done = true; });
    frames.RunUntil([&] { return done; }, 10);
    int faceUpInTheFan = 0;
    for (const CardEntry& e : seats[1]->mPlayingCards) faceUpInTheFan += !cards.IsFaceDown(*e.view);
    EXPECT_EQ(faceUpInTheFan, 0);
}

}  // namespace
