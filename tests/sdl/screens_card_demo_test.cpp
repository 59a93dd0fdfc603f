// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshot of the card toolkit demo once its top card is lifted, turned and tinted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/widgets.h"
#include "playing_card_sdk/demo/card_demo_scene.h"
#include "tests/sdl/screens_fixture.h"
#include "tests/support/element_at.h"

namespace {

using engine::Element;
using screens::Box;
using screens::WorldBox;

// Runs the card demo scene until a card of the deck has a pure green background, then checks that
// card both in the element tree and in the pixels of a screenshot. Open must come before Load, and
// the picture is taken only after the wait. The driver is not stepped again, so boxes and pixels
// describe the same moment.
class CardDemoScreens : public screens::ScreensTest {};

// A card with no such background, or no Image on it, counts as untinted and the wait goes on. A
// green of 0.9 is still refused.
bool IsTintedGreen(const Element& card) {
    const Element* background = card.Find("Front/Background");
    const auto* image = background ? background->GetComponent<engine::Image>() : nullptr;
    return image && image->color.g > 0.999f && image->color.r < 0.001f && image->color.b < 0.001f;
}

TEST_F(CardDemoScreens, LiftedCardShowsItsGreenFaceAboveTheDeck) {
    Open();
    Load(kCardDemoSceneName);
    Element& deck = At("Deck");
    Element* lifted = nullptr;
    ASSERT_TRUE(Driver().RunUntil(
        [&] {
            for (int i = 0; i < deck.ChildCount(); ++i)
                if (IsTintedGreen(*deck.GetChild(i))) lifted = deck.GetChild(i);
            return lifted != nullptr;
        },
        30));
    const auto shot = Shot("card_demo");

    const Box card = WorldBox(*lifted);
    EXPECT_TRUE(screens::kCanvasBox.Contains(card)) << card;
    EXPECT_NEAR(testfind::ElementAt(*lifted, "Front").LocalScale().x, 1, 1e-3) << "the lifted card is not face up";
    // Its face is drawn green (the felt is a darker, bluer green), and the rest of the
    // deck lies apart from it, face down.
    int green = 0, total = 0;
    for (float x = card.minX + 4; x < card.maxX - 4; x += 2)
        for (float y = card.minY + 4; y < card.maxY - 4; y += 2, ++total) {
            const uint32_t p = PixelAt(shot, {x, y});
            green += engine::sdl::Green(p) > 220 && engine::sdl::Red(p) < 60 && engine::sdl::Blue(p) < 60 ? 1 : 0;
        }
    // Integer division: 1000 samples need more than 200 green ones. An empty grid fails too, as 0
    // is not above 0.
    EXPECT_GT(green, total / 5) << green << " of " << total;
    std::vector<std::string> covering;
    for (int i = 0; i < deck.ChildCount(); ++i) {
        Element& other = *deck.GetChild(i);
        if (&other == lifted) continue;
        // A face-down card has its front squeezed to no width.
        EXPECT_NEAR(testfind::ElementAt(other, "Front").LocalScale().x, 0, 1e-3) << other.Name() << " is face up";
        if (WorldBox(other).Overlaps(card)) covering.push_back(other.Name());
    }
    EXPECT_EQ(covering, std::vector<std::string>{}) << "deck cards under the lifted card";
    EXPECT_EQ(OverflowingTexts(*lifted), std::vector<std::string>{});
}

}  // namespace
