// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/cards_helper.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "tests/support/card_notation.h"
#include "tests/support/card_toolkit_scene.h"

namespace {

using engine::Vec2;

// Checks CardsHelper in a card toolkit scene: building the views of a whole deck, shuffling them
// and putting hands in order. Views and cards are parallel lists, so whatever moves entry k of one
// must move entry k of the other; Names and Texts turn both into strings so that one comparison
// shows it. Shuffles draw from the global RandomFactory, and TearDown clears its seed so that a
// seed set in one test does not reach the next.
struct CardsHelperTest : ::testing::Test {
    engine::Engine engine;
    testcards::CardToolkitScene scene{engine};
    CardsHelper& helper = *scene.helper;

    void TearDown() override { engine::RandomFactory::ClearReproducibleSeed(); }
};

// A view is named after its card's text, such as "Spade 14", which makes this list comparable with
// Texts of the cards.
std::vector<std::string> Names(const std::vector<CardView*>& views) {
    std::vector<std::string> out;
    for (const CardView* v : views) out.push_back(v->Name());
    return out;
}

std::vector<std::string> Texts(const std::vector<CardRef>& cards) {
    std::vector<std::string> out;
    for (const CardRef& c : cards) out.push_back(c->ToString());
    return out;
}

TEST_F(CardsHelperTest, DeckVisualPairsViewKWithCardKOfGetCards) {
    const auto views = helper.GetDeckVisual();
    const auto cards = helper.GetCards();
    ASSERT_EQ(views.size(), 52u);
    EXPECT_EQ(Names(views), Texts(cards));
    // The index is suit x 13 + value - 2: the two of hearts is 13, the ace of diamonds 3 x 13 + 12
    // = 51.
    EXPECT_EQ(views[0]->Name(), "Spade 2");
    EXPECT_EQ(views[12]->Name(), "Spade 14");
    EXPECT_EQ(views[13]->Name(), "Heart 2");
    EXPECT_EQ(views[51]->Name(), "Diamond 14");
    for (CardView* v : views) {
        EXPECT_TRUE(v->ActiveSelf());
        EXPECT_TRUE(scene.IsFaceDown(*v)) << v->Name();
    }
    // Built first, so lowest in drawing order.
    EXPECT_LT(views[0]->SiblingIndex(), views[51]->SiblingIndex());
}

TEST_F(CardsHelperTest, StackedDeckOffsetsEachViewByTheAnimationGaps) {
    const auto views = helper.GetDeckVisual(true, true);
    // Each offset is measured from view 0, not from the neighbour: view 51 lies 51 x 0.25 = 12.75
    // away on both axes.
    for (int k : {1, 7, 51}) {
        const Vec2 expected =
            views[0]->AnchoredPosition() + Vec2(0.25f, 0.25f) * static_cast<float>(k);
        EXPECT_NEAR(views[static_cast<std::size_t>(k)]->AnchoredPosition().x, expected.x, 1e-4);
        EXPECT_NEAR(views[static_cast<std::size_t>(k)]->AnchoredPosition().y, expected.y, 1e-4);
    }
    // The gaps are read from the animation when a deck is built, so the new values apply to the
    // next one: 51 x 2 = 102 and 51 x -1 = -51.
    scene.animation->cardXGap = 2;
    scene.animation->cardYGap = -1;
    const auto wider = helper.GetDeckVisual(true, true);
    EXPECT_EQ(wider[51]->AnchoredPosition() - wider[0]->AnchoredPosition(), Vec2(102, -51));
}

TEST_F(CardsHelperTest, UnstackedHiddenDeckLeavesEveryViewAtTheBuildersPosition) {
    scene.builder->cardInitPos = {12, 34};
    const auto views = helper.GetDeckVisual(false, false);
    for (CardView* v : views) {
        EXPECT_EQ(v->AnchoredPosition(), Vec2(12, 34));
        EXPECT_FALSE(v->ActiveSelf());
    }
}

TEST_F(CardsHelperTest, ShuffleKeepsViewsPairedWithTheirCards) {
    auto views = helper.GetDeckVisual();
    auto cards = helper.GetCards();
    helper.ShuffleLists(views, cards);
    EXPECT_EQ(Names(views), Texts(cards));
    // A fair shuffle gives back the starting order once in 52! tries, so this needs no fixed seed.
    EXPECT_NE(Texts(cards), Texts(helper.GetCards())) << "52 cards left in deck order";
    // Pointers in a set show that no view was lost or entered twice.
    const std::set<CardView*> distinct(views.begin(), views.end());
    EXPECT_EQ(distinct.size(), 52u);
}

TEST_F(CardsHelperTest, EachShuffleDrawsFromANewGeneratorOfTheFactory) {
    auto orderAfterShuffle = [&] {
        std::vector<int> order(30);
        std::vector<int> twin(30);
        // Both lists start with the same numbers, so they stay equal only if every move is made in
        // both.
        for (int i = 0; i < 30; ++i) order[i] = twin[i] = i;
        helper.ShuffleLists(order, twin);
        EXPECT_EQ(order, twin);
        return order;
    };
    engine::RandomFactory::SetReproducibleSeed(7);
    const auto first = orderAfterShuffle();
    const auto second = orderAfterShuffle();
    // With one seed set, the second call must still give another order, so it cannot start again
    // from the same generator state.
    EXPECT_NE(first, second) << "a generator reused with its seed state";
    engine::RandomFactory::SetReproducibleSeed(7);
    // Setting the seed again restarts the factory's sequence, and the first order comes back.
    EXPECT_EQ(orderAfterShuffle(), first);
}

TEST_F(CardsHelperTest, OneEntryListsAreLeftAsTheyAre) {
    std::vector<std::string> views{"only"};
    auto cards = testcards::Cards("H9");
    const CardRef only = cards[0];
    helper.ShuffleLists(views, cards);
    helper.SortCardsByColorAndValue(views, cards);
    EXPECT_EQ(views, std::vector<std::string>{"only"});
    // CardRef compares by object, so the very same card must still be there.
    EXPECT_EQ(cards[0], only);
}

TEST_F(CardsHelperTest, HandOrderThroughTheComponentMovesViewsWithCards) {
    auto cards = testcards::Cards("H9 S14 H13 C10 S8");
    std::vector<CardView*> views;
    for (const CardRef& c : cards)
        views.push_back(&scene.builder->GetCardVisual(c->GetCardType(), c->GetValue()));
    // Colour means suit here: spades, hearts and clubs are grouped, and within a suit the cards
    // keep their order, so H9 stays before H13.
    helper.SortCardsByColor(views, cards);
    EXPECT_EQ(testcards::Codes(cards), "S14 S8 H9 H13 C10");
    // The suit groups stay in place and values fall within each; only the hearts change, as the
    // spades already stood in that order.
    helper.SortCardsByValue(views, cards, true, false);
    EXPECT_EQ(testcards::Codes(cards), "S14 S8 H13 H9 C10");
    EXPECT_EQ(Names(views), Texts(cards));

    auto mixed = testcards::Cards("H14 S14 S13");
    std::vector<int> ids{0, 1, 2};
    // Value comes before suit here: both aces precede S13, and the spade wins the tie. The ids
    // show the moves, as entry 1 is now first.
    helper.SortCardsByColorAndValue(ids, mixed);
    EXPECT_EQ(testcards::Codes(mixed), "S14 H14 S13");
    EXPECT_EQ(ids, (std::vector<int>{1, 0, 2}));
}

TEST_F(CardsHelperTest, AwakeRegistersTheInstance) {
    EXPECT_EQ(CardsHelper::instance.Get(), &helper);
}

}  // namespace
