// SPDX-License-Identifier: GPL-3.0-or-later
// Reading cards off their faces, as the autopilot does: the value label and the small
// suit picture name the card, the front and back widths tell its side.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/card_template.h"
#include "playing_card_sdk/cards_animation.h"
#include "playing_card_sdk/default_card_sprites.h"
#include "scenes/card_face_reading.h"
#include "tests/support/card_notation.h"

namespace {

// Members are built in declaration order and each leans on earlier ones: the driver needs the
// engine, the components need the toolkit element, and the reader takes the builder's address.
// Moving one above what it uses would break the fixture.
struct CardFaceReadingTest : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::Element& toolkit = engine.SceneRoot().CreateChild("CardToolkit");
    engine::Element& cardTemplate = BuildCardTemplate(toolkit);
    CardBuilder& builder = toolkit.AddComponent<CardBuilder>();
    CardsAnimation& animation = toolkit.AddComponent<CardsAnimation>();
    CardFaceReader reader{&builder};

    // The builder gets its sprites, template and parent here, before a test body asks it for a
    // card through Face.
    void SetUp() override {
        ApplyDefaultCardSprites(builder);
        builder.uiCardPr = &cardTemplate;
        builder.uiCardsParent = &engine.SceneRoot();
        animation.cardBuilder = &builder;
        driver.Step(0);
    }
    // A face as the deck makes it: built from the printed value, then shown.
    CardView& Face(CardType suit, int printed) {
        CardView& view = builder.GetCardVisual(suit, printed);
        // Only the x scale differs between the sides: front 1 and back 0 makes the card face up
        // and at rest.
        view.GetChild(builder.cardFrontIndex)->SetLocalScale({1, 1, 1});
        view.GetChild(builder.cardBackIndex)->SetLocalScale({0, 1, 1});
        return view;
    }
};

TEST_F(CardFaceReadingTest, FacesReadAsTheDeckValuesThem) {
    struct Case {
        CardType suit;
        int printed;
        const char* reads;
    };
    // Two sevens read differently from their print: the seven of hearts as 16 and the seven of
    // spades as 15, both above the highest printed 14. The other cards read as printed.
    const Case cases[] = {
        {CardType::Heart, 7, "H16"},  {CardType::Spade, 7, "S15"},    {CardType::Club, 10, "C10"},
        {CardType::Diamond, 8, "D8"}, {CardType::Spade, 11, "S11"},   {CardType::Heart, 12, "H12"},
        {CardType::Club, 13, "C13"},  {CardType::Diamond, 14, "D14"},
    };
    for (const Case& c : cases) {
        const CardRef card = reader.ReadCard(Face(c.suit, c.printed));
        ASSERT_NE(card, nullptr) << c.reads;
        EXPECT_EQ(testcards::Code(*card), c.reads);
    }
}

TEST_F(CardFaceReadingTest, SidesAndTurning) {
    CardView& card = Face(CardType::Club, 9);
    EXPECT_TRUE(reader.IsFaceUp(card));
    EXPECT_FALSE(reader.IsTurning(card));
    animation.HideCard(card, 0.3f);
    // Halfway through the 0.3 s turn the card is no longer face up but still turning. After 0.5 s
    // more, 0.65 s in all, the turn is over, so IsTurning alone tells the two moments apart.
    driver.RunFor(0.15f);
    EXPECT_FALSE(reader.IsFaceUp(card));
    EXPECT_TRUE(reader.IsTurning(card));
    driver.RunFor(0.5f);
    EXPECT_FALSE(reader.IsFaceUp(card));
    EXPECT_FALSE(reader.IsTurning(card));
}

TEST_F(CardFaceReadingTest, DarkenedAndTheTrumpIndicator) {
    CardView& card = Face(CardType::Club, 9);
    EXPECT_FALSE(reader.IsDarkened(card));
    card.GetChild(builder.darkOverlayIndex)->SetActive(true);
    EXPECT_TRUE(reader.IsDarkened(card));

    engine::Element& trump = engine.SceneRoot().CreateChild("Trump");
    engine::Element& icon = trump.CreateChild("Icon");
    // The icon borrows the builder's own sprite, and entry 2 must read back as clubs.
    icon.AddComponent<engine::Image>().sprite = builder.bigCardSymbols[2];
    EXPECT_EQ(reader.ReadTrump(&trump, &icon), CardType::Club);
    // The icon keeps its club sprite; hiding its parent is enough to make the answer None.
    trump.SetActive(false);
    EXPECT_EQ(reader.ReadTrump(&trump, &icon), CardType::None);
}

TEST_F(CardFaceReadingTest, CardViewsSkipOtherChildren) {
    engine::Element& holder = engine.SceneRoot().CreateChild("Hand");
    Face(CardType::Spade, 8).SetParent(holder);
    holder.CreateChild("Label");
    CardView& hidden = Face(CardType::Spade, 9);
    hidden.SetParent(holder);
    hidden.SetActive(false);
    // Of the holder's three children only the eight counts: the label is no card, and the nine is
    // inactive.
    EXPECT_EQ(reader.CardViews(&holder).size(), 1u);
}

}  // namespace
