// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/rating_manager.h"

#include <gtest/gtest.h>

#include "common/analytics_manager.h"
#include "common/panel_animations.h"
#include "tests/lobby/lobby_test_support.h"

using engine::Element;

namespace {

// Exercises the rating panel, from touching stars to the link that opens, and the prompt that
// appears by itself after a won game. Build loads a hidden panel with five stars and runs the
// lobby start, during which the automatic prompt may already open it. Tests then click stars by
// index, submit, and read the opened links, the logged events and the panel's active state.
// Preferences that steer the prompt must be set before Build.
struct RatingTest : ::testing::Test, ServiceTestBase {
    RatingManager* rating = nullptr;
    engine::FadeGroup* panel = nullptr;

    void Build(bool withAnalytics = true) {
        Load("Lobby", [&](Element& root) {
            if (withAnalytics) root.CreateChild("Analytics").AddComponent<AnalyticsManager>(true);
            Element& p = root.CreateChild("RatingPanel");
            p.SetActive(false);
            panel = &p.AddComponent<engine::FadeGroup>();
            auto& panels = root.CreateChild("Panels").AddComponent<PanelAnimations>();
            panels.mAllPanelTransforms = {&p};
            rating = &root.CreateChild("Rating").AddComponent<RatingManager>();
            rating->mPanelCg = panel;
            for (int i = 0; i < 5; ++i) {
                Element& star = p.CreateChild("Star" + std::to_string(i));
                rating->mRatingIStarImages.push_back(&star.AddComponent<engine::Image>());
                rating->mRatingITexts.push_back(&star.AddComponent<engine::TextLabel>());
            }
        });
        driver.Step(0);
        // Gives a panel opened at start time to finish its animation before a test looks at it.
        driver.RunFor(0.5f);
    }
    // A star counts as lit when it carries the enabled sprite, so this tells the two states apart
    // only while their sprites differ.
    std::vector<bool> Lit() const {
        std::vector<bool> out;
        for (auto* s : rating->mRatingIStarImages) out.push_back(s->sprite == rating->mStarEnabledImage);
        return out;
    }
};

TEST_F(RatingTest, TouchingFourThenTwoLeavesTwoLitAndSubmitsABadRating) {
    Build();
    rating->ShowRatingPanel(true);
    // Clicks pass a zero-based index, so 3 is the fourth star. The later click on index 1 must
    // also put out stars 2 and 3, and it is submitted as a rating of 2.
    rating->OnRatingClick(3);
    rating->OnRatingClick(1);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(rating->mRatingITexts[1]->color, rating->mEnabledRatingTextColor);
    EXPECT_EQ(rating->mRatingITexts[2]->color, rating->mDisabledRatingTextColor);
    EXPECT_EQ(rating->SelectedRatingIndex(), 1);
    rating->OnSubmitClick();
    EXPECT_TRUE(sink.Contains("__OnSubmitClick: Rating = 2"));
    EXPECT_TRUE(sink.Contains("LogEvent(_): Bad_Rating"));
    EXPECT_EQ(urls.opened, std::vector<std::string>{rating->mFeedbackFormLink});
    // The panel stays active while it animates out, so its state is read only after half a second.
    driver.RunFor(0.5f);
    EXPECT_FALSE(panel->GetElement().ActiveSelf());
}

// A star index with the event and kind of link it must lead to. The border lies between index 2,
// three stars, which goes to the form, and index 3, four stars, which goes to the store.
struct OutcomeCase {
    int starIndex;
    const char* event;
    bool storeListing;
};

class RatingOutcome : public RatingTest, public ::testing::WithParamInterface<OutcomeCase> {};

INSTANTIATE_TEST_SUITE_P(Stars, RatingOutcome,
                         ::testing::Values(OutcomeCase{0, "LogEvent(_): Bad_Rating", false},
                                           OutcomeCase{2, "LogEvent(_): Bad_Rating", false},
                                           OutcomeCase{3, "LogEvent(_): Share_Rating", true},
                                           OutcomeCase{4, "LogEvent(_): Share_Rating", true}));

TEST_P(RatingOutcome, LowRatingsGoToTheFormHighOnesToTheStore) {
    Build();
    rating->ShowRatingPanel(false);
    rating->OnRatingClick(GetParam().starIndex);
    rating->OnSubmitClick();
    // An exact count, so an event logged twice for one submission fails as well.
    EXPECT_EQ(sink.Count(GetParam().event), 1u);
    ASSERT_EQ(urls.opened.size(), 1u);
    if (GetParam().storeListing) {
        EXPECT_EQ(urls.opened[0], std::string(QUORVEL_RATE_LINK));
    } else {
        EXPECT_EQ(urls.opened[0], rating->mFeedbackFormLink);
    }
}

TEST_F(RatingTest, SubmitWithoutAStarIsIgnored) {
    Build();
    rating->ShowRatingPanel(true);
    // Lets the opening finish first, so that the active state below shows that the submission did
    // not close the panel.
    driver.RunFor(0.5f);
    rating->OnSubmitClick();
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(panel->GetElement().ActiveSelf());
}

TEST_F(RatingTest, WithoutAnalyticsTheLinkStillOpens) {
    Build(false);
    rating->ShowRatingPanel(true);
    rating->OnRatingClick(4);
    rating->OnSubmitClick();
    EXPECT_EQ(urls.opened.size(), 1u);
}

TEST_F(RatingTest, ShowingResetsTheStars) {
    Build();
    rating->ShowRatingPanel(true);
    rating->OnRatingClick(4);
    rating->HideRatingPanel();
    rating->ShowRatingPanel(true);
    // Both the pictures and the selection must be cleared. With the index left at 4, a submission
    // would count without a new touch.
    EXPECT_EQ(Lit(), (std::vector<bool>(5, false)));
    EXPECT_EQ(rating->SelectedRatingIndex(), -1);
}

// The flag hasWonFlag separates a missing key from a stored 0. The log check expects won in both
// cases, so the case without a key uses 0, the default.
struct AutoCase {
    bool hasWonFlag;
    int32_t won;
    bool shown;
};

class AutomaticPrompt : public RatingTest, public ::testing::WithParamInterface<AutoCase> {};

// Only the exact value 1 opens the panel; 2 and -1 are there to catch a test for merely nonzero or
// positive.
INSTANTIATE_TEST_SUITE_P(Flags, AutomaticPrompt,
                         ::testing::Values(AutoCase{true, 1, true}, AutoCase{false, 0, false}, AutoCase{true, 0, false},
                                           AutoCase{true, 2, false}, AutoCase{true, -1, false}));

TEST_P(AutomaticPrompt, ShowsOnceOnlyAfterAWonGame) {
    if (GetParam().hasWonFlag) Prefs().SetInt("IsGameWon", GetParam().won);
    Build();  // the lobby start asks
    EXPECT_EQ(panel->GetElement().ActiveSelf(), GetParam().shown);
    // The shown flag is written only when the panel really opened, so a start without a won game
    // does not use up the prompt.
    EXPECT_EQ(Prefs().GetInt("IsRatingForcefullyShown", 0), GetParam().shown ? 1 : 0);
    EXPECT_TRUE(sink.Contains("__ShowRatingPanelIfRequired: IsGameWon = " + std::to_string(GetParam().won)));
}

TEST_F(RatingTest, ASecondAutomaticCallAfterAShowingDoesNothing) {
    // RecordGameWon is static and can run before any RatingManager exists, as it must here because
    // the prompt is decided during Build.
    RatingManager::RecordGameWon();
    Build();
    ASSERT_TRUE(panel->GetElement().ActiveSelf());
    rating->HideRatingPanel();
    // The panel has to be fully hidden before the second call, and the wait after that call gives
    // an unwanted reopening time to show.
    driver.RunFor(0.5f);
    rating->ShowRatingPanelIfRequired();
    driver.RunFor(0.5f);
    EXPECT_FALSE(panel->GetElement().ActiveSelf());
    EXPECT_TRUE(sink.Contains("__ShowRatingPanelIfRequired: IsRatingForcefullyShown = 1"));
}

}  // namespace
