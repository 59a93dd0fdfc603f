// SPDX-License-Identifier: GPL-3.0-or-later
// The human's decisions before play in a whole game on autopilot: each trump choice
// and each card given back is kept with the view it was made from, the round review
// marks those the expert would have made otherwise, and the game-over count includes
// them, round by round as the record keeps it.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/card_values.h"
#include "gameplay/rules/decision_review.h"
#include "gameplay/expert_note.h"
#include "gameplay/human_decision_log.h"
#include "gameplay/rules/round_review.h"
#include "gameplay/round_review_panel.h"
#include "scenes/autopilot.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

using game::ExpertNote;
using game::HumanDecisionLog;
using game::RoundReviewPanel;

namespace {

using testvalues::Sorted;

std::string Text(gamerun::GameRun& run, std::string_view path) {
    return testfind::ComponentAt<engine::TextLabel>(run.engine.SceneRoot(), path).Text();
}

TEST(HumanDecisionReview, TrumpAndGivesAreKeptReviewedAndCountedAtGameOver) {
    gamerun::GameRun run(8, GameSceneOptions{false});
    run.Load();
    std::vector<rules::RoundState> rounds;
    auto noteRound = run.game->mOnRoundFinished;
    run.game->mOnRoundFinished = [&](const rules::RoundState& r) {
        rounds.push_back(r);
        noteRound(r);
    };
    Autopilot pilot(run.driver);
    ASSERT_TRUE(pilot.PlayToGameOver());
    ASSERT_EQ(rounds.size(), 6u);
    const auto* log = run.FindComponent<HumanDecisionLog>(game_paths::SeatPath(0));
    ASSERT_NE(log, nullptr);

    int trumpChoices = 0, gives = 0, expected = 0;
    for (const rules::RoundState& r : rounds) {
        const expert::RoundDecisions d = log->ForRound(r.round);
        // The trump the human chose, from its five cards.
        ASSERT_EQ(d.trump.has_value(), r.trumpSetter == 0) << "round " << r.round;
        if (d.trump) {
            ++trumpChoices;
            EXPECT_EQ(d.trump->suit, r.trump);
            EXPECT_EQ(d.trump->view.hand.size(), 5u);
        }
        // Every card the human gave back, in the trades it took from.
        std::vector<rules::CardValue> given;
        for (const rules::TradeRecord& t : r.trades)
            if (t.takingSeat == 0) given.insert(given.end(), t.given.begin(), t.given.end());
        std::vector<rules::CardValue> logged;
        for (const expert::GiveMade& g : d.gives) {
            logged.push_back(g.card);
            EXPECT_NE(std::find(g.view.hand.begin(), g.view.hand.end(), g.card), g.view.hand.end());
        }
        EXPECT_EQ(Sorted(logged), Sorted(given)) << "round " << r.round;
        gives += static_cast<int>(logged.size());
        const int differently = expert::ReviewRound(r, 0, d).Differences();
        // The record keeps each round's count, so a continued game has them.
        ASSERT_GE(run.game->Round().differentDecisions.size(), static_cast<std::size_t>(r.round));
        EXPECT_EQ(run.game->Round().differentDecisions[static_cast<std::size_t>(r.round - 1)], differently);
        expected += differently;
    }
    EXPECT_EQ(trumpChoices, 2);
    EXPECT_GT(gives, 0) << "no trade for the human on this deal";

    const ExpertNote* note = run.FindComponent<ExpertNote>(game_paths::kScoreCard);
    ASSERT_TRUE(note && note->Count());
    EXPECT_EQ(*note->Count(), expected);

    // The review of each round marks the trump and the gives where the expert differs.
    auto* review = run.FindComponent<RoundReviewPanel>(game_paths::kRoundReview);
    ASSERT_NE(review, nullptr);
    int marks = 0;
    for (const rules::RoundState& r : rounds) {
        review->Open(r);
        const expert::RoundVerdicts& v = review->AllVerdicts();
        EXPECT_EQ(v.trump.has_value(), r.trumpSetter == 0);
        const std::string trump = Text(run, game_paths::kReviewTrump);
        const bool trumpMarked = v.trump && v.trump->better;
        EXPECT_EQ(trump.find(" would have taken about ") != std::string::npos, trumpMarked) << trump;
        if (trumpMarked) {
            ++marks;
            constexpr const char* kSuitNames[] = {"Spades", "Hearts", "Clubs", "Diamonds"};
            EXPECT_NE(trump.find(RoundReviewPanel::BetterText(
                          kSuitNames[static_cast<int>(*v.trump->better)], v.trump->moreTricks)),
                      std::string::npos)
                << trump;
        }
        const std::string trades = Text(run, game_paths::kReviewTrades);
        for (const expert::GiveVerdict& g : v.gives) {
            const std::string mark = "Instead of " + rules::CardText(g.given) + ": ";
            EXPECT_EQ(trades.find(mark) != std::string::npos, g.better.has_value()) << trades;
            if (!g.better) continue;
            ++marks;
            EXPECT_NE(trades.find(mark + RoundReviewPanel::BetterText(rules::CardText(*g.better), g.moreTricks)),
                      std::string::npos)
                << trades;
        }
    }
    // The autopilot decides by the computer seats' rules: the expert differs somewhere
    // before play too.
    EXPECT_GT(marks, 0);
}

}  // namespace
