// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/analytics_manager.h"

#include <gtest/gtest.h>

#include "common/game_text.h"
#include "common/rating_flags.h"
#include "tests/common/service_test_support.h"

using engine::Element;

namespace {

// Checks that events reach the log only through a manager that is ready, and that the first
// manager made stays the shared instance. Build puts a manager with the given ready flag in scene
// "A"; tests call LogEvent and compare the lines in the sink. The fixture also serves two small
// neighbours, the two-label GameText and the stored rating flag, because they need the same scene
// and preferences.
struct AnalyticsTest : ::testing::Test, ServiceTestBase {
    AnalyticsManager* Build(bool ready) {
        AnalyticsManager* m = nullptr;
        Load("A", [&](Element& root) { m = &root.CreateChild("Analytics").AddComponent<AnalyticsManager>(ready); });
        return m;
    }
};

TEST_F(AnalyticsTest, NotReadyDropsEverything) {
    AnalyticsManager* m = Build(false);
    // Repeated, so that a manager which held events back and wrote them after a few calls would be
    // noticed too.
    for (int i = 0; i < 20; ++i) m->LogEvent(EventNames::ROUND_END);
    EXPECT_TRUE(sink.entries.empty());
}

TEST_F(AnalyticsTest, ReadyWritesExactlyOneLinePerEvent) {
    AnalyticsManager* m = Build(true);
    m->LogEvent(EventNames::ROUND_END);
    // The whole list is compared, so an extra line fails the test as well as a missing one.
    EXPECT_EQ(sink.Lines(), std::vector<std::string>{"LogEvent(_): Round_End"});
    EXPECT_TRUE(sink.Errors().empty());
}

TEST_F(AnalyticsTest, ALaterManagerIsDestroyedAndTheFirstKeepsReceiving) {
    AnalyticsManager* first = Build(true);
    AnalyticsManager* second = nullptr;
    // The later manager is not ready on purpose: had it taken over, the GAME_START event below
    // would be dropped and its line would be missing.
    Load("B", [&](Element& root) { second = &root.CreateChild("Analytics").AddComponent<AnalyticsManager>(false); });
    engine::Ref<AnalyticsManager> ref(second);
    driver.Step(0);
    EXPECT_FALSE(ref);
    ASSERT_EQ(AnalyticsManager::instance.Get(), first);
    AnalyticsManager::instance->LogEvent(EventNames::GAME_START);
    EXPECT_TRUE(sink.Contains("LogEvent(_): Game_Start"));
}

// The reported text does not always follow the constant's name: GOOD_RATING is sent as
// "Share_Rating" and SHARE_BUTTON_CLICK as "Share_Button". Renaming a constant is harmless, while
// changing its value changes what is reported.
TEST(EventNames, ValuesAreWhatIsReported) {
    EXPECT_STREQ(EventNames::GAME_START, "Game_Start");
    EXPECT_STREQ(EventNames::ROUND_START, "Round_Start");
    EXPECT_STREQ(EventNames::ROUND_END, "Round_End");
    EXPECT_STREQ(EventNames::GAME_WIN, "Game_Win");
    EXPECT_STREQ(EventNames::GAME_END, "Game_End");
    EXPECT_STREQ(EventNames::SHARE_BUTTON_CLICK, "Share_Button");
    EXPECT_STREQ(EventNames::BAD_RATING, "Bad_Rating");
    EXPECT_STREQ(EventNames::GOOD_RATING, "Share_Rating");
}

TEST_F(AnalyticsTest, GameTextSetsBothLabelsInclusiveEmpty) {
    GameText* text = nullptr;
    Load("T", [&](Element& root) {
        Element& e = root.CreateChild("Text");
        text = &e.AddComponent<GameText>();
        text->blackText = &e.CreateChild("Black").AddComponent<engine::TextLabel>("x");
        text->coloredText = &e.CreateChild("Colored").AddComponent<engine::TextLabel>("y");
    });
    text->SetText("You Win");
    EXPECT_EQ(text->blackText->Text(), "You Win");
    EXPECT_EQ(text->coloredText->Text(), "You Win");
    // Both labels hold "You Win" at this point, so an empty text that was ignored would leave the
    // old words standing.
    text->SetText("");
    EXPECT_EQ(text->blackText->Text(), "");
    EXPECT_EQ(text->coloredText->Text(), "");
}

TEST_F(AnalyticsTest, RecordGameWonSetsTheRatingFlag) {
    // The key is absent at first, so the 1 read below can only come from RecordGameWon.
    EXPECT_FALSE(Prefs().HasKey("IsGameWon"));
    RatingFlags::RecordGameWon();
    EXPECT_EQ(Prefs().GetInt("IsGameWon", 0), 1);
}

}  // namespace
