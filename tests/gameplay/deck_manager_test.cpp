// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/deck_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/support/card_toolkit_scene.h"

using game::DeckManager;

namespace {

using engine::Vec2;
using engine::Vec3;

// Takes a DeckManager through the life of a deck: building it, shuffling it, copying it for a
// round and gathering it up again. The tests drive a headless engine by hand, so animations
// advance only as its driver is stepped. Each test calls SetGameDeck first, because the other
// calls work on the lists it fills. Shuffle and reset report their end through a callback, which
// the tests await with a time limit. The members initialise in declared order, so the deck stands
// last: making it needs the engine and the scene.
struct DeckManagerTest : ::testing::Test {
    engine::MemoryLogSink log;
    engine::ScopedLogSink scopedLog{&log};
    engine::Engine engine;
    testcards::CardToolkitScene scene{engine};
    engine::HeadlessDriver jump{engine};
    DeckManager& deck = MakeDeckManager();

    DeckManager& MakeDeckManager() {
        auto& d = engine.SceneRoot().CreateChild("DeckManager").AddComponent<DeckManager>();
        d.mCardsHelper = scene.helper;
        d.mCardsAnimation = scene.animation;
        // The helper and animation are assigned before this call, so they are already in place
        // when the component wakes.
        engine.AwakePending();
        return d;
    }
    // The seed is set through static calls and outlives the fixture, so without this a seeded test
    // would also fix the random order of later tests.
    void TearDown() override { engine::RandomFactory::ClearReproducibleSeed(); }

    std::vector<std::string> Order() const {
        std::vector<std::string> out;
        for (const CardRef& c : deck.DeckCards()) out.push_back(c->ToString());
        return out;
    }
    // The three game-deck lists hold the same cards in the same order, and each
    // view still shows its card (the sevens print 7 but rank 15 and 16).
    void ExpectListsAgree() {
        // The sizes are asserted first because the loop indexes all three lists by the game deck's
        // length. A failed assert leaves only this helper, not the calling test.
        ASSERT_EQ(deck.DeckViews().size(), deck.DeckCards().size());
        ASSERT_EQ(deck.GameDeck().size(), deck.DeckCards().size());
        for (std::size_t i = 0; i < deck.GameDeck().size(); ++i) {
            const CardEntry& e = deck.GameDeck()[i];
            EXPECT_EQ(e.view, deck.DeckViews()[i]);
            EXPECT_EQ(e.card, deck.DeckCards()[i]);
            const int printed = e.card->GetValue() > 14 ? 7 : e.card->GetValue();
            EXPECT_EQ(e.view->Name(),
                      std::string(ToText(e.card->GetCardType())) + " " + std::to_string(printed));
        }
    }
};

TEST_F(DeckManagerTest, GameDeckHoldsThirtyCardsWithTwoRankingSevens) {
    deck.SetGameDeck();
    // Spades and hearts have eight cards each, 8 to 14 plus a high seven, while clubs and diamonds
    // have seven: 8 + 8 + 7 + 7 = 30. Index 8 below is therefore the first heart.
    ASSERT_EQ(deck.DeckCards().size(), 30u);
    ExpectListsAgree();
    int above14 = 0;
    for (const CardRef& c : deck.DeckCards()) {
        EXPECT_GE(c->GetValue(), 8) << c->ToString();
        if (c->GetValue() > 14) ++above14;
    }
    EXPECT_EQ(above14, 2);
    const auto order = Order();
    EXPECT_EQ(order.front(), "Spade 15");
    EXPECT_EQ(order[8], "Heart 16");
    EXPECT_EQ(order.back(), "Diamond 14");
    EXPECT_EQ(deck.DeckViews()[0]->Name(), "Spade 7");
    EXPECT_EQ(deck.DeckViews()[8]->Name(), "Heart 7");
    EXPECT_TRUE(log.Contains("__SetGameDeck: _usingCardTransforms len = 30"));
    EXPECT_TRUE(log.Contains("__SetGameDeck: _usingCards len = 30"));
}

TEST_F(DeckManagerTest, TheTwentyTwoUnusedViewsAreDestroyed) {
    deck.SetGameDeck();
    // The 22 views to go are the twos to sixes of four suits (20) and the sevens of clubs and
    // diamonds (2). All 52 are still children here; the zero-length step ends the frame and leaves
    // 30.
    EXPECT_EQ(scene.deck->ChildCount(), 52) << "destroying is deferred to the frame's end";
    jump.Step(0);
    ASSERT_EQ(scene.deck->ChildCount(), 30);
    for (int i = 0; i < 30; ++i) {
        const std::string name = scene.deck->GetChild(i)->Name();
        EXPECT_NE(name, "Club 7");
        EXPECT_NE(name, "Diamond 7");
        EXPECT_EQ(name.find(" 6"), std::string::npos) << name;
    }
}

TEST_F(DeckManagerTest, ShuffleReordersAllListsAlikeAndCallsBackWhenTheAnimationEnds) {
    engine::RandomFactory::SetReproducibleSeed(11);
    deck.SetGameDeck();
    const auto built = Order();
    int called = 0;
    double calledAt = -1;
    deck.ShuffleDeck([&] {
        ++called;
        calledAt = jump.Now();
    });
    // The order is new at once, before the animation has run.
    EXPECT_NE(Order(), built);
    ExpectListsAgree();
    // The limit keeps a callback that never comes from hanging the test: calledAt would stay -1
    // and fail the next check.
    jump.RunUntil([&] { return called > 0; }, 10);
    EXPECT_NEAR(calledAt, 4.3, 1e-3);
    // A further second would expose a second call of the callback.
    jump.RunFor(1);
    EXPECT_EQ(called, 1);
    // The riffle leaves the deck's views on the stack.
    for (CardView* v : deck.DeckViews()) EXPECT_NEAR(v->AnchoredPosition().x, 0, 30 * 0.25f + 1e-3);
}

TEST_F(DeckManagerTest, ConsecutiveRoundsDealFromDifferentOrders) {
    engine::RandomFactory::SetReproducibleSeed(5);
    deck.SetGameDeck();
    deck.ShuffleDeck({});
    const auto first = Order();
    // No frame has been stepped since the first shuffle, so this one starts while that animation
    // is still unfinished, and the lists must agree all the same.
    deck.ShuffleDeck({});
    EXPECT_NE(Order(), first);
    ExpectListsAgree();
}

TEST_F(DeckManagerTest, RoundDeckIsAnIndependentCopyAndGetReturnsTheLiveList) {
    deck.SetGameDeck();
    deck.ShuffleDeck({});
    deck.SetCurrRoundDeck();
    std::vector<CardEntry>& round = deck.GetCurrRoundDeck();
    ASSERT_EQ(round.size(), 30u);
    EXPECT_TRUE(std::equal(round.begin(), round.end(), deck.GameDeck().begin()));
    // Erasing through the reference must shrink the manager's own round deck, 30 - 5 = 25, while
    // the game deck lists keep all 30 cards.
    round.erase(round.begin(), round.begin() + 5);
    EXPECT_EQ(deck.GetCurrRoundDeck().size(), 25u);
    EXPECT_EQ(deck.GameDeck().size(), 30u);
    EXPECT_EQ(deck.DeckCards().size(), 30u);
    // A later shuffle does not touch a round deck already taken.
    const CardEntry head = round.front();
    deck.ShuffleDeck({});
    EXPECT_EQ(deck.GetCurrRoundDeck().front(), head);
}

TEST_F(DeckManagerTest, ResetGathersEveryCardFaceDownWithoutHandlersAndCallsBackAt0Point3) {
    deck.SetGameDeck();
    jump.Step(0);
    // A scale other than 1 shows that the reset applies the configured value: the moved cards come
    // from 0.5 and must end at 0.9.
    scene.animation->shuffleCardsScale = {0.9f, 0.9f, 1};
    CardBuilder& b = *scene.builder;
    // A hand somewhere on the table: turned, shrunk, face up, with shadows,
    // overlays and touch handlers, as the last hand left it.
    engine::Element& hand = engine.SceneRoot().CreateChild("Hand");
    hand.SetAnchoredPosition({300, -250});
    hand.SetLocalEuler({0, 0, 20});
    int touched = 0;
    for (std::size_t i = 0; i < deck.DeckViews().size(); ++i) {
        CardView& v = *deck.DeckViews()[i];
        if (i % 3 == 0) continue;  // a few stay on the deck
        v.SetParent(hand, false);
        v.SetAnchoredPosition({static_cast<float>(i) * 10, 0});
        v.SetLocalScale({0.5f, 0.5f, 1});
        scene.animation->FlipCard(v, 0.01f);
        v.GetChild(b.cardLeftShadowIndex)->SetActive(true);
        v.GetChild(b.cardLeftShadowIndex)->SetLocalScale({0.3f, 1, 1});
        v.GetChild(b.cardOverallShadowIndex)->SetActive(true);
        v.GetChild(b.darkOverlayIndex)->SetActive(true);
        v.GetComponent<engine::Button>()->AddListener([&] { ++touched; });
    }
    // Lets the 0.01 s flips finish, so the reset starts from cards that are fully face up.
    jump.RunFor(0.1f);

    int called = 0;
    double calledAt = -1;
    deck.ResetDeck([&] {
        ++called;
        // The clock already stood at 0.1 when the reset began, so that is taken off to time the
        // reset alone.
        calledAt = jump.Now() - 0.1;
    });
    jump.RunUntil([&] { return called > 0; }, 5);
    EXPECT_NEAR(calledAt, 0.3, 1e-4);
    // 0.3 s have passed at the callback; 0.4 more makes 0.7, beyond the end of the turn.
    jump.RunFor(0.4f);  // the face-down turn takes 0.6 s in all
    EXPECT_EQ(called, 1);

    const Vec3 place = scene.deck->WorldPosition();
    for (CardView* v : deck.DeckViews()) {
        EXPECT_EQ(v->Parent(), scene.deck);
        EXPECT_NEAR(v->WorldPosition().x, place.x, 1e-2) << v->Name();
        EXPECT_NEAR(v->WorldPosition().y, place.y, 1e-2) << v->Name();
        // Wrapping makes a full turn count as zero, since a tween may end on 360 rather than 0.
        EXPECT_NEAR(engine::WrapDegrees(v->WorldEuler().z), 0, 1e-3);
        EXPECT_EQ(v->LocalScale(), Vec3(0.9f, 0.9f, 1));
        EXPECT_TRUE(scene.IsFaceDown(*v)) << v->Name();
        EXPECT_FALSE(v->GetChild(b.cardLeftShadowIndex)->ActiveSelf());
        EXPECT_EQ(v->GetChild(b.cardLeftShadowIndex)->LocalScale(), Vec3(1, 1, 1));
        EXPECT_FALSE(v->GetChild(b.cardOverallShadowIndex)->ActiveSelf());
        EXPECT_FALSE(v->GetChild(b.darkOverlayIndex)->ActiveSelf());
        EXPECT_EQ(v->GetComponent<engine::Button>()->ListenerCount(), 0u);
    }
    // No card answers a touch now.
    jump.TouchElement(*deck.DeckViews().back());
    // Clicking each button directly also reaches the cards that lie covered in the stack, which a
    // touch on the top one would not.
    for (CardView* v : deck.DeckViews()) v->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(touched, 0);
}

TEST_F(DeckManagerTest, NextRoundShufflesFromTheGatheredDeck) {
    engine::RandomFactory::SetReproducibleSeed(3);
    deck.SetGameDeck();
    int rounds = 0;
    deck.ShuffleDeck([&] { ++rounds; });
    jump.RunUntil([&] { return rounds == 1; }, 10);
    // The next shuffle starts inside the reset's callback, at a moment when the cards' face-down
    // turn may still be running; the final loop checks that they end face down even so.
    deck.ResetDeck([&] { deck.ShuffleDeck([&] { ++rounds; }); });
    jump.RunUntil([&] { return rounds == 2; }, 10);
    ExpectListsAgree();
    for (CardView* v : deck.DeckViews()) EXPECT_TRUE(scene.IsFaceDown(*v));
}

}  // namespace
