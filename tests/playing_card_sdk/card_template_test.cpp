// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/card_template.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/widgets.h"
#include "playing_card_sdk/card_builder.h"

namespace {

using engine::Element;
using engine::Image;

// Checks the layer tree that BuildCardTemplate produces: five children under the card and six
// layers inside its front, looked up through the index fields of a default CardBuilder. The cases
// go from the template's own layout, to copies made by Instantiate, including copies of copies, to
// touches sent through a headless driver. Each case builds its own engine, so no scene state
// passes between them. ImageAt gives null for a null child as well as for a child without an
// Image.
const Image* ImageAt(const Element& parent, int index) {
    const Element* child = parent.GetChild(index);
    return child ? child->GetComponent<Image>() : nullptr;
}

TEST(CardTemplate, LayersSitAtTheBuildersDefaultIndexes) {
    engine::Engine engine;
    Element& card = BuildCardTemplate(engine.SceneRoot());
    CardBuilder defaults;

    EXPECT_EQ(card.Size(), kCardViewSize);
    EXPECT_NE(card.GetComponent<engine::Button>(), nullptr);
    // Fatal, because the lines below dereference children found by index and may only go on when
    // the count holds.
    ASSERT_EQ(card.ChildCount(), 5);

    const Element& leftShadow = *card.GetChild(defaults.cardLeftShadowIndex);
    ASSERT_NE(ImageAt(card, defaults.cardLeftShadowIndex), nullptr);
    EXPECT_EQ(ImageAt(card, defaults.cardLeftShadowIndex)->sprite.name, "card_shadow_left");
    EXPECT_FALSE(leftShadow.ActiveSelf());
    EXPECT_EQ(ImageAt(card, defaults.cardOverallShadowIndex)->sprite.name, "card_shadow_overall");
    EXPECT_TRUE(card.GetChild(defaults.cardOverallShadowIndex)->ActiveSelf());

    const Element& front = *card.GetChild(defaults.cardFrontIndex);
    ASSERT_EQ(front.ChildCount(), 6);
    EXPECT_EQ(ImageAt(front, defaults.backgroundIndex)->sprite.name, "card_front");
    EXPECT_NE(front.GetChild(defaults.pointsOrTypeIndex)->GetComponent<engine::TextLabel>(),
              nullptr);
    for (int layer : {defaults.cardTypeSmIndex, defaults.kqjIndex, defaults.cardTypeLgIndex,
                      defaults.cardFrontOutlineIndex})
        EXPECT_NE(ImageAt(front, layer), nullptr) << layer;
    // The value reads from the top-left corner, the small suit right under it.
    const Element& value = *front.GetChild(defaults.pointsOrTypeIndex);
    const Element& small = *front.GetChild(defaults.cardTypeSmIndex);
    // Larger y is higher up, so the order value, small suit, card position must fall in y.
    EXPECT_LT(value.WorldPosition().x, card.WorldPosition().x);
    EXPECT_GT(value.WorldPosition().y, small.WorldPosition().y);
    EXPECT_GT(small.WorldPosition().y, card.WorldPosition().y);

    const Element& back = *card.GetChild(defaults.cardBackIndex);
    EXPECT_EQ(ImageAt(back, 0)->sprite.name, "card_back");

    const Element& overlay = *card.GetChild(defaults.darkOverlayIndex);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_EQ(ImageAt(card, defaults.darkOverlayIndex)->sprite.name, "card_dark_overlay");
    const engine::Color dark = ImageAt(card, defaults.darkOverlayIndex)->color;
    // Only the three colour channels count here; the overlay's alpha is left free.
    EXPECT_EQ(dark.r + dark.g + dark.b, 0);
}

TEST(CardTemplate, InstantiateBuildsAFreshIndependentCard) {
    engine::Engine engine;
    Element& templ = BuildCardTemplate(engine.SceneRoot());
    // The template is switched off so that the check on a shows Instantiate turning the copy on
    // whatever the state of its source.
    templ.SetActive(false);
    Element& list = engine.SceneRoot().CreateChild("list");
    Element& a = engine.Instantiate(templ, list);
    // Made from a, not from the template, so a copy has to be a full source itself.
    Element& b = engine.Instantiate(a, list);
    EXPECT_TRUE(a.ActiveSelf());
    EXPECT_EQ(a.Parent(), &list);
    EXPECT_EQ(b.ChildCount(), 5);
    // Flattens one layer of a alone; b and the template must keep a width of 1, which fails if
    // copies share layers with their source.
    a.GetChild(2)->SetLocalScale({0, 1, 1});
    EXPECT_EQ(b.GetChild(2)->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(templ.GetChild(2)->LocalScale(), engine::Vec3(1, 1, 1));
}

TEST(CardTemplate, AnOverallShadowStartingOffStaysOffInEveryCopy) {
    engine::Engine engine;
    CardBuilder defaults;
    Element& templ = BuildCardTemplate(engine.SceneRoot(), kCardViewSize, false);
    Element& list = engine.SceneRoot().CreateChild("List");
    Element& copy = engine.Instantiate(templ, list);
    // Instantiate switches the card itself on, but the shadow's own off state has to survive two
    // generations of copying.
    Element& copyOfCopy = engine.Instantiate(copy, list);
    for (const Element* card : {&templ, &copy, &copyOfCopy}) {
        EXPECT_FALSE(card->GetChild(defaults.cardOverallShadowIndex)->ActiveSelf());
        EXPECT_EQ(card->ChildCount(), 5);
    }
}

TEST(CardTemplate, ATouchAnywhereOnTheCardReachesItsButton) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    Element& card = BuildCardTemplate(engine.SceneRoot());
    int touches = 0;
    card.GetComponent<engine::Button>()->AddListener([&] { ++touches; });
    EXPECT_TRUE(driver.TouchElement(card));
    // Even over the face picture, and with the dark overlay shown.
    card.GetChild(4)->SetActive(true);
    // A result other than null only tells that something took the touch; the count of 2 below
    // shows it was the card's button.
    EXPECT_NE(driver.TouchAt(card.GetChild(2)->GetChild(3)->WorldCenter()), nullptr);
    EXPECT_EQ(touches, 2);
}

}  // namespace
