// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/demo/card_demo_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/demo/playing_card_demo_manager.h"

namespace {

using engine::Vec2;

// 52 cards: stacking, split at 0.25 to 0.75, 13 merge steps of 0.4, settle 0.35.
constexpr double kShuffleEnd = 0.75 + 13 * 0.4 + 0.35;
// The shuffle ends at 0.75 + 5.2 + 0.35 = 6.3 seconds, and the flip of the top card follows
// directly.
constexpr double kFlipEnd = kShuffleEnd + PlayingCardDemoManager::kRevealDuration;

// Loads the demo scene afresh for each test. Demo time starts with the load, and JumpTo moves
// along it to the moments worth checking.
struct CardDemoTest : ::testing::Test {
    engine::Engine engine;
    engine::HeadlessDriver jump{engine};
    PlayingCardDemoManager* demo = nullptr;

    void SetUp() override {
        // The scene must be registered under its name before it can be loaded by that name.
        RegisterCardDemoScene(engine);
        engine.LoadSceneNow(kCardDemoSceneName);
        engine::Element* toolkit = engine.SceneRoot().Find("CardToolkit");
        ASSERT_NE(toolkit, nullptr);
        demo = toolkit->GetComponent<PlayingCardDemoManager>();
        ASSERT_NE(demo, nullptr);
    }
    // Takes a time on the driver's clock, not a duration, so rounding does not add up over several
    // jumps. Calls must go forward in time.
    void JumpTo(double t) { jump.RunFor(static_cast<float>(t - jump.Now())); }
    engine::Element& Front(CardView& v) {
        return *v.GetChild(CardBuilder::instance->cardFrontIndex);
    }
    engine::Color Tint(CardView& v) {
        return Front(v)
            .GetChild(CardBuilder::instance->backgroundIndex)
            ->GetComponent<engine::Image>()
            ->color;
    }
};

// Writes a card the way CardBuilder names its views, such as "Heart 7", so the two can be compared
// as text.
std::string Text(const PlayingCardDemoCard& c) {
    return std::string(ToText(c.GetCardType())) + " " + std::to_string(c.GetValue());
}

TEST_F(CardDemoTest, ShuffledViewsAndDemoCardsStayPaired) {
    ASSERT_EQ(demo->Views().size(), 52u);
    ASSERT_EQ(demo->Cards().size(), 52u);
    for (std::size_t i = 0; i < 52; ++i) {
        // Views and cards are shuffled as two parallel lists, so equal names at each index show
        // that both got the same order.
        EXPECT_EQ(demo->Views()[i]->Name(), Text(*demo->Cards()[i])) << i;
        EXPECT_EQ(demo->Cards()[i]->GetPoint(), 0);
    }
}

TEST_F(CardDemoTest, CardZeroRisesFaceUpAndIsTintedGreenOnlyAfterTheFlip) {
    CardView& top = *demo->Views()[0];
    const std::string shown = Text(*demo->Cards()[0]);
    JumpTo(kShuffleEnd);
    EXPECT_NE(top.AnchoredPosition(), PlayingCardDemoManager::kRevealPosition);
    // A front with zero width is face down; the flip is seen as this width growing to 1.
    EXPECT_EQ(Front(top).LocalScale().x, 0) << "face down until the shuffle ends";

    // Just before the flip ends the face is almost fully turned and still untinted.
    JumpTo(kFlipEnd - 0.01);
    EXPECT_GT(Front(top).LocalScale().x, 0.5f);
    EXPECT_LT(Front(top).LocalScale().x, 1);
    EXPECT_EQ(Tint(top), engine::Color::White()) << "tinted before the flip ended";

    JumpTo(kFlipEnd);
    EXPECT_EQ(top.AnchoredPosition(), PlayingCardDemoManager::kRevealPosition);
    EXPECT_EQ(Front(top).LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(top.Name(), shown);
    EXPECT_GT(Tint(top).r, 0.99f) << "the tint is only starting";

    // This is halfway through the 0.35 second tint, so red must have left 1 without having reached
    // 0.
    JumpTo(kFlipEnd + 0.175);
    EXPECT_GT(Tint(top).r, 0);
    EXPECT_LT(Tint(top).r, 1);
    JumpTo(kFlipEnd + 0.35);
    EXPECT_EQ(Tint(top), PlayingCardDemoManager::kRevealTint);
    // Every other card stays face down on the deck.
    for (std::size_t i = 1; i < 52; ++i) EXPECT_EQ(Front(*demo->Views()[i]).LocalScale().x, 0);
}

}  // namespace
