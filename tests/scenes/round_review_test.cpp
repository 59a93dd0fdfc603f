// SPDX-License-Identifier: GPL-3.0-or-later
// The round review from the score card: the hands it shows are the hands as they were
// when the first trick began (after the trades), and stepping through the tricks
// shows each trick of the round record in order.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/rules/round_review.h"
#include "gameplay/round_review_panel.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

using game::RoundReviewPanel;

namespace {

using gamerun::GameRun;

// Reads the label afresh on each call and returns a copy, so a check after a touch must call it
// again.
std::string Text(GameRun& run, std::string_view path) {
    return testfind::ComponentAt<engine::TextLabel>(run.engine.SceneRoot(), path).text;
}

// An element that is not found counts as not shown, and so does one that is inactive in the
// hierarchy.
bool Shown(GameRun& run, std::string_view path) {
    engine::Element* e = run.engine.SceneRoot().Find(path);
    return e && e->ActiveInHierarchy();
}

// Plays on to the end of round 2, keeping a copy of the hands on the way, then opens the review
// and compares its data and its labels with that copy and the round record.
TEST(RoundReview, ShowsTheHandsAfterTheTradesAndEachTrickInOrder) {
    GameRun run(5);
    run.Load();
    // The hands when the first trick of round 2 began, as the record had them.
    std::array<std::vector<rules::CardValue>, rules::kSeatCount> atFirstTrick{};
    bool seen = false;
    // Bounds the loop on the driver's clock, so a game that stalls ends in a failed check below
    // instead of running forever.
    const double end = run.driver.Now() + 600;
    auto round2Over = [&] {
        const rules::RoundState& r = run.game->Round();
        return r.round == 2 && r.phase == rules::RoundPhase::RoundOver;
    };
    while (!round2Over() && run.driver.Now() < end) {
        const rules::RoundState& r = run.game->Round();
        // The trick list stays empty until the first trick is complete, while the hands already
        // shrink as its cards are played. Without the seen flag a later frame would overwrite the
        // full hands with shorter ones.
        if (r.round == 2 && r.phase == rules::RoundPhase::Playing && r.tricks.empty() && !seen) {
            atFirstTrick = r.hands;
            seen = true;
        }
        // Round 1's score card has to be left by a touch, or round 2 never begins.
        if (run.NextRoundOffered() && r.round < 2) run.driver.Touch(game_paths::kNextRoundButton);
        run.driver.Advance();
    }
    // Without this the hands below would be compared with empty lists.
    ASSERT_TRUE(seen);
    run.driver.RunFor(1);
    ASSERT_TRUE(Shown(run, game_paths::kReviewButton));
    ASSERT_TRUE(run.driver.Touch(game_paths::kReviewButton));
    run.driver.Step(0);
    ASSERT_TRUE(Shown(run, game_paths::kRoundReview));

    const rules::RoundState& record = run.game->Round();
    auto* panel = run.FindComponent<RoundReviewPanel>(game_paths::kRoundReview);
    for (std::size_t s = 0; s < rules::kSeatCount; ++s) {
        EXPECT_EQ(panel->Review().handsAfterTrades[s], atFirstTrick[s]) << "seat " << s;
        EXPECT_NE(Text(run, game_paths::ReviewHandPath(s))
                      .find(rules::CardsText(atFirstTrick[s])),
                  std::string::npos);
    }
    EXPECT_NE(Text(run, game_paths::kReviewTitle).find("Round 2 review - Deal "), std::string::npos);
    // Indexed by the trump's enum value, so the names must stand in the order of the suits in
    // CardType, counted from 0.
    const char* suitNames[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
    EXPECT_NE(Text(run, game_paths::kReviewTrump).find(suitNames[static_cast<int>(record.trump)]),
              std::string::npos);
    // The seed does not state whether round 2 has trades, so either text is accepted, as the
    // record decides.
    if (record.trades.empty()) {
        EXPECT_EQ(Text(run, game_paths::kReviewTrades), "No trades this round.");
    } else {
        EXPECT_NE(Text(run, game_paths::kReviewTrades).find(rules::CardsText(record.trades[0].taken)),
                  std::string::npos);
    }

    // The loop below indexes tricks 0 to 9, so a shorter record must stop the test here.
    ASSERT_EQ(record.tricks.size(), 10u);
    ASSERT_TRUE(run.driver.Touch(game_paths::kReviewPreviousButton));  // stays on the first
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(panel->TrickShown(), k);
        const rules::TrickRecord& trick = record.tricks[static_cast<std::size_t>(k)];
        // rfind with position 0 matches at the start or not at all: for k = 0 the title must begin
        // with "Trick 1 / 10, led by ".
        EXPECT_EQ(Text(run, game_paths::kReviewTrickTitle).rfind("Trick " + std::to_string(k + 1) +
                                                              " / 10, led by ", 0),
                  0u);
        for (const rules::PlayedCard& p : trick.cards)
            EXPECT_NE(Text(run, game_paths::kReviewTrickCards).find(rules::CardText(p.card)),
                      std::string::npos);
        // Touched after the tenth trick as well, where k = 9 and there is no further trick to
        // show.
        ASSERT_TRUE(run.driver.Touch(game_paths::kReviewNextButton));
    }
    EXPECT_EQ(panel->TrickShown(), 9);  // stays on the last
    ASSERT_TRUE(run.driver.Touch(game_paths::kReviewCloseButton));
    EXPECT_FALSE(Shown(run, game_paths::kRoundReview));
    EXPECT_TRUE(run.NextRoundOffered());
}

TEST(RoundReview, TheLastRoundIsReviewedFromTheGameOverCard) {
    GameRun run(6);
    run.Load();
    ASSERT_TRUE(run.PlayToGameOver());
    run.driver.RunFor(1);
    ASSERT_TRUE(Shown(run, game_paths::kReviewButton));
    ASSERT_TRUE(run.driver.Touch(game_paths::kReviewButton));
    EXPECT_NE(Text(run, game_paths::kReviewTitle).find("Round 6 review"), std::string::npos);
    EXPECT_EQ(Text(run, game_paths::kReviewTrickTitle).rfind("Trick 1 / 10", 0), 0u);
}

// A card's value is not its printed figure for these sevens: spades carry 15 and hearts 16, above
// the ace's 14, yet both must read as 7.
TEST(RoundReviewText, CardsReadAsTheirFaces) {
    EXPECT_EQ(rules::CardText({CardType::Spade, 14}), "A\u2660");
    EXPECT_EQ(rules::CardText({CardType::Heart, 16}), "7\u2665");
    EXPECT_EQ(rules::CardText({CardType::Spade, 15}), "7\u2660");
    EXPECT_EQ(rules::CardText({CardType::Club, 10}), "10\u2663");
    EXPECT_EQ(rules::CardText({CardType::Diamond, 11}), "J\u2666");
    EXPECT_EQ(rules::CardsText({{CardType::Club, 12}, {CardType::Diamond, 13}}),
              "Q\u2663 K\u2666");
}

}  // namespace
