// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/card_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "tests/support/card_toolkit_scene.h"

namespace {

using engine::Color;
using engine::Element;
using engine::Image;
using engine::TextLabel;
using engine::Vec2;
using engine::Vec3;

// Gives each test a fresh engine and card scene. The engine is declared first because the scene is
// built on it, and builder is a shortcut into that scene, so this member order must stay.
struct CardBuilderTest : ::testing::Test {
    engine::Engine engine;
    testcards::CardToolkitScene scene{engine};
    CardBuilder& builder = *scene.builder;

    Element& Layer(CardView& v, int index) { return scene.FrontLayer(v, index); }
    const Image& ImageOf(CardView& v, int index) { return *Layer(v, index).GetComponent<Image>(); }
    // The label sits on the layer that pointsOrTypeIndex names. Reading the index from the builder
    // keeps the tests in step with its fields.
    const TextLabel& Label(CardView& v) {
        return *Layer(v, builder.pointsOrTypeIndex).GetComponent<TextLabel>();
    }
};

// One card and what its front should show. The red flag decides both the label's colour and the
// outline picture.
struct FaceCase {
    CardType type;
    int value;
    std::string name;
    std::string text;
    bool red;
    bool bigSymbolShown;
    std::string bigSymbol;    // when shown
    std::string facePicture;  // empty: the face picture is hidden
};

// GoogleTest finds this function by the parameter's type and prints the card's name in failure
// messages, where it would otherwise dump raw bytes.
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class CardFaces : public CardBuilderTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(CardFaces, NameTextColourOutlineAndShownLayers) {
    const FaceCase& c = GetParam();
    CardView& v = builder.GetCardVisual(c.type, c.value);

    EXPECT_EQ(v.Name(), c.name);
    EXPECT_EQ(v.Parent(), builder.uiCardsParent);
    EXPECT_EQ(Label(v).Text(), c.text);
    EXPECT_EQ(Label(v).color, c.red ? builder.cardRedColor : Color::Black());
    EXPECT_EQ(ImageOf(v, builder.cardFrontOutlineIndex).sprite.name,
              c.red ? "card_outline_red" : "card_outline_black");

    // The suit is taken from the part of the name before the space and put in lower case to form
    // the picture's name, so "Heart 7" gives "suit_small_heart".
    const std::string suit = c.name.substr(0, c.name.find(' '));
    std::string lower = suit;
    lower[0] = static_cast<char>(std::tolower(lower[0]));
    EXPECT_EQ(ImageOf(v, builder.cardTypeSmIndex).sprite.name, "suit_small_" + lower);
    EXPECT_TRUE(Layer(v, builder.cardTypeSmIndex).ActiveSelf());

    Element& big = Layer(v, builder.cardTypeLgIndex);
    // The big symbol's picture is compared only when the layer is shown, because a hidden layer
    // may hold any picture.
    EXPECT_EQ(big.ActiveSelf(), c.bigSymbolShown);
    if (c.bigSymbolShown) {
        EXPECT_EQ(big.GetComponent<Image>()->sprite.name, c.bigSymbol);
    }

    Element& face = Layer(v, builder.kqjIndex);
    // An empty facePicture in the table means that the layer must be hidden, so one field covers
    // both the visibility and the picture.
    EXPECT_EQ(face.ActiveSelf(), !c.facePicture.empty());
    if (!c.facePicture.empty()) {
        EXPECT_EQ(face.GetComponent<Image>()->sprite.name, c.facePicture);
    }

    // Face down: the front has no width, the back keeps the template's scale.
    EXPECT_EQ(scene.Front(v).LocalScale(), Vec3(0, 1, 1));
    EXPECT_EQ(scene.Back(v).LocalScale(), Vec3(1, 1, 1));
}

// Number cards and the ace show the big suit symbol, while 11 to 13 show a face picture in its
// place. The rows cover each suit, both colours, the lowest value 2, and 10 as the only label with
// two characters.
INSTANTIATE_TEST_SUITE_P(
    GetCardVisual, CardFaces,
    ::testing::Values(
        FaceCase{CardType::Heart, 7, "Heart 7", "7", true, true, "suit_big_heart", ""},
        FaceCase{CardType::Spade, 14, "Spade 14", "A", false, true, "suit_big_spade", ""},
        FaceCase{CardType::Diamond, 11, "Diamond 11", "J", true, false, "", "face_jack_diamond"},
        FaceCase{CardType::Club, 12, "Club 12", "Q", false, false, "", "face_queen_club"},
        FaceCase{CardType::Heart, 13, "Heart 13", "K", true, false, "", "face_king_heart"},
        FaceCase{CardType::Club, 10, "Club 10", "10", false, true, "suit_big_club", ""},
        FaceCase{CardType::Diamond, 2, "Diamond 2", "2", true, true, "suit_big_diamond", ""},
        // Past the ace: the king's face with no letter.
        FaceCase{CardType::Spade, 16, "Spade 16", "", false, false, "", "face_king_spade"}));

TEST_F(CardBuilderTest, OnlyATenMovesTheLabelToX17) {
    const Vec2 templateAt =
        scene.FrontLayer(*scene.cardTemplate, builder.pointsOrTypeIndex).AnchoredPosition();
    // If the template already stood at the ten's position, the loop could not tell a moved label
    // from an unmoved one.
    ASSERT_NE(templateAt.x, CardBuilder::kTenLabelX);
    for (int value = 2; value <= 14; ++value) {
        CardView& v = builder.GetCardVisual(CardType::Club, value);
        const Vec2 at = Layer(v, builder.pointsOrTypeIndex).AnchoredPosition();
        // The other values are checked against the template, so a shift made for one card must not
        // leak into the cards built after it. The height stays the same even for the ten.
        EXPECT_EQ(at.x, value == 10 ? CardBuilder::kTenLabelX : templateAt.x) << value;
        EXPECT_EQ(at.y, templateAt.y) << value;
    }
}

TEST_F(CardBuilderTest, BackgroundsAndBackPictureComeFromTheFields) {
    // The colours must be set before GetCardVisual, which reads the fields while it builds the
    // view. Both differ from white, so an untouched default would be noticed.
    builder.cardFrontBackgroundColor = Color(0.9f, 0.8f, 0.7f, 1);
    builder.cardBackgroundColor = Color(0.2f, 0.3f, 0.4f, 1);
    CardView& v = builder.GetCardVisual(CardType::Heart, 9);
    const Image& front = ImageOf(v, builder.backgroundIndex);
    EXPECT_EQ(front.sprite.name, "card_front");
    EXPECT_EQ(front.color, builder.cardFrontBackgroundColor);
    const Image& back = *scene.Back(v).GetChild(0)->GetComponent<Image>();
    EXPECT_EQ(back.sprite.name, "card_back");
    EXPECT_EQ(back.color, builder.cardBackgroundColor);
    // The back picture is 10 smaller than the view in each direction, which leaves a border around
    // it.
    EXPECT_EQ(scene.Back(v).GetChild(0)->Size(), kCardViewSize - Vec2(10, 10));
}

TEST_F(CardBuilderTest, PlacementFieldsApplyToEachNewView) {
    builder.cardAnchorMin = {0, 0};
    builder.cardAnchorMax = {0, 0};
    builder.cardPivot = {0, 1};
    builder.cardInitPos = {40, -30};
    builder.cardInitEulerAngles = {0, 0, 30};
    builder.cardScale = {0.5f, 0.5f, 1};
    CardView& a = builder.GetCardVisual(CardType::Spade, 8);
    // Asking twice for the same card must give two separate views; they are not cached by suit and
    // value.
    CardView& b = builder.GetCardVisual(CardType::Spade, 8);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(a.AnchorMax(), Vec2(0, 0));
    EXPECT_EQ(a.Pivot(), Vec2(0, 1));
    EXPECT_EQ(a.AnchoredPosition(), Vec2(40, -30));
    // The angle is compared with a tolerance, since reading it back from a world rotation can lose
    // a little precision.
    EXPECT_NEAR(a.WorldEuler().z, 30, 1e-3);
    EXPECT_EQ(a.LocalScale(), Vec3(0.5f, 0.5f, 1));
}

TEST(CardBuilderSize, BackPictureOfA200By300ViewIs190By290) {
    engine::Engine engine;
    testcards::CardToolkitScene scene{engine, {200, 300}};
    CardView& v = scene.builder->GetCardVisual(CardType::Club, 9);
    ASSERT_EQ(v.Size(), Vec2(200, 300));
    EXPECT_EQ(scene.Back(v).GetChild(0)->Size(), Vec2(190, 290));
    // The padding is the total taken off each dimension, not the amount per side: 200 - 20 = 180
    // and 300 - 40 = 260.
    scene.builder->cardBackgroundWhitePadding = {20, 40};
    CardView& w = scene.builder->GetCardVisual(CardType::Club, 9);
    EXPECT_EQ(scene.Back(w).GetChild(0)->Size(), Vec2(180, 260));
}

TEST_F(CardBuilderTest, FaceIsFixedWhenBuiltSoARevaluedSevenStillShowsSeven) {
    CardRef seven = MakeCard(CardType::Heart, 7);
    CardView& v = builder.GetCardVisual(seven->GetCardType(), seven->GetValue());
    // The view was built from the plain numbers and keeps no link to the card, so changing the
    // value to 16 must alter neither the label nor the name.
    seven->SetValue(16);
    EXPECT_EQ(Label(v).Text(), "7");
    EXPECT_EQ(v.Name(), "Heart 7");
}

TEST_F(CardBuilderTest, AwakeRegistersTheInstance) {
    // Adding the component to the scene is enough to set the shared instance, which other code can
    // then use to find the builder.
    EXPECT_EQ(CardBuilder::instance.Get(), &builder);
}

TEST(DefaultCardSprites, EverySymbolListHoldsFourSuitsInOrder) {
    engine::Engine engine;
    // This builder stands alone without the card scene, so the lists checked below come from
    // ApplyDefaultCardSprites.
    auto& builder = engine.SceneRoot().CreateChild("b").AddComponent<CardBuilder>();
    ApplyDefaultCardSprites(builder);
    // The lists are indexed by suit, so this order has to match the one the builder uses when it
    // picks a picture.
    const char* suits[] = {"spade", "heart", "club", "diamond"};
    // The sizes are asserted before the loop below indexes the lists, so a short list ends the
    // test instead of being read past its end.
    for (auto* list : {&builder.smallCardSymbols, &builder.bigCardSymbols, &builder.jokerSymbols,
                       &builder.queenSymbols, &builder.kingSymbols})
        ASSERT_EQ(list->size(), 4u);
    for (int s = 0; s < 4; ++s) {
        const std::string suit = suits[s];
        EXPECT_EQ(builder.smallCardSymbols[s].name, "suit_small_" + suit);
        EXPECT_EQ(builder.bigCardSymbols[s].name, "suit_big_" + suit);
        // Despite its name, jokerSymbols holds the jacks.
        EXPECT_EQ(builder.jokerSymbols[s].name, "face_jack_" + suit);
        EXPECT_EQ(builder.queenSymbols[s].name, "face_queen_" + suit);
        EXPECT_EQ(builder.kingSymbols[s].name, "face_king_" + suit);
    }
    EXPECT_EQ(builder.cardBackground.name, "card_back");
    EXPECT_EQ(builder.cardHolderBackground.name, "card_front");
    EXPECT_EQ(builder.cardFrontRedOutlineSprite.name, "card_outline_red");
    EXPECT_EQ(builder.cardFrontBlackOutlineSprite.name, "card_outline_black");
}

}  // namespace
