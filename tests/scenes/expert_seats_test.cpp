// SPDX-License-Identifier: GPL-3.0-or-later
// Expert computer seats in the game scene: each decision is made from the view the
// round record gives the seat, which holds the seat's own hand and nothing of another
// seat's hand it has not seen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/card_values.h"
#include "common/player_stats_manager.h"
#include "engine/store/prefs_store.h"
#include "gameplay/rules/card_play_review.h"
#include "gameplay/round_review_panel.h"
#include "gameplay/rules/round_state.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

using game::AI;
using game::PlayerAndAI;
using game::RoundReviewPanel;

namespace {

using testvalues::Sorted;

std::vector<rules::CardValue> HandOf(const PlayerAndAI& seat) {
    std::vector<rules::CardValue> cards;
    for (const CardEntry& entry : seat.mPlayingCards) cards.push_back(rules::ValueOf(*entry.card));
    return cards;
}

TEST(ExpertSeats, DecideFromTheirSeatsViewOfTheRecord) {
    GameSceneOptions options{true};
    options.opponents = OpponentLevel::Expert;
    options.seatZeroLevel = OpponentLevel::Expert;
    gamerun::GameRun run(31, options);
    run.Load();
    ASSERT_NE(run.game, nullptr);

    int views = 0, trumpViews = 0;
    std::vector<AI*> seats;
    for (int s = 0; s < rules::kSeatCount; ++s) {
        AI* ai = run.FindComponent<AI>(game_paths::SeatPath(s));
        ASSERT_NE(ai, nullptr) << s;
        EXPECT_EQ(ai->mLevel, OpponentLevel::Expert);
        seats.push_back(ai);
    }
    for (AI* ai : seats) {
        ai->mExpertViewProbe = [&, ai](const rules::SeatView& view) {
            ++views;
            const rules::RoundState& round = run.game->Round();
            EXPECT_EQ(view.seat, ai->mPlayerIndex);
            EXPECT_EQ(view.round, round.round);
            // Its own hand, as the seat holds it and as the record has it.
            EXPECT_EQ(Sorted(view.hand), Sorted(HandOf(*ai)));
            EXPECT_EQ(view.hand, round.hands[static_cast<std::size_t>(ai->mPlayerIndex)]);
            EXPECT_EQ(view.currentTrick.cards, round.currentTrick.cards);
            EXPECT_EQ(view.tricks.size(), round.tricks.size());
            for (int other = 0; other < rules::kSeatCount; ++other) {
                if (other == ai->mPlayerIndex) continue;
                const std::vector<rules::CardValue> held = HandOf(*seats[static_cast<std::size_t>(other)]);
                EXPECT_EQ(view.handSizes[static_cast<std::size_t>(other)], static_cast<int>(held.size()));
                // What it believes another seat holds, that seat does hold.
                for (const rules::CardValue& c : view.knownHeld[static_cast<std::size_t>(other)])
                    EXPECT_NE(std::find(held.begin(), held.end(), c), held.end());
            }
            // A trade seen from outside shows no cards.
            for (const rules::TradeView& t : view.trades) {
                if (t.takingSeat != view.seat && t.givingSeat != view.seat) {
                    EXPECT_TRUE(t.taken.empty() && t.given.empty());
                }
            }
            if (round.phase == rules::RoundPhase::Dealing) ++trumpViews;
        };
    }
    ASSERT_TRUE(run.PlayToGameOver());
    // Six trump choices; thirty cards a round; the trades of five rounds.
    EXPECT_EQ(trumpViews, 6);
    EXPECT_GT(views, 6 + 6 * 30);
}

}  // namespace

namespace {

TEST(ExpertSeats, TheStoredSettingMakesTheOpponentsExpertAndTheGameIsBookedUnderIt) {
    gamerun::GameRun run(32);
    run.engine.Prefs().SetString(kOpponentsSettingKey, "expert");
    run.Load();
    EXPECT_EQ(run.FindComponent<AI>(game_paths::SeatPath(0))->mLevel, OpponentLevel::Normal);
    EXPECT_EQ(run.FindComponent<AI>(game_paths::SeatPath(1))->mLevel, OpponentLevel::Expert);
    EXPECT_EQ(run.FindComponent<AI>(game_paths::SeatPath(2))->mLevel, OpponentLevel::Expert);
    ASSERT_TRUE(run.PlayToGameOver());
    const engine::PrefsStore& prefs = run.engine.Prefs();
    EXPECT_EQ(prefs.GetInt("quorvel.stats.games_completed"), 1);
    EXPECT_EQ(prefs.GetInt(PlayerStatsManager::LevelGamesKey(OpponentLevel::Expert)), 1);
    EXPECT_EQ(prefs.GetInt(PlayerStatsManager::LevelGamesKey(OpponentLevel::Normal)), 0);
    EXPECT_EQ(prefs.GetInt(PlayerStatsManager::LevelWinsKey(OpponentLevel::Expert)),
              prefs.GetInt("quorvel.stats.games_won"));
}

TEST(ExpertSeats, WithoutASettingTheOpponentsAreNormal) {
    gamerun::GameRun run(33);
    run.engine.Prefs().SetString(kOpponentsSettingKey, "grandmaster");
    run.Load();
    EXPECT_EQ(run.FindComponent<AI>(game_paths::SeatPath(1))->mLevel, OpponentLevel::Normal);
    EXPECT_EQ(run.FindComponent<AI>(game_paths::SeatPath(2))->mLevel, OpponentLevel::Normal);
}

}  // namespace

namespace {

// The record of round one of a computer-only game on deal 41, seat 0 at `level`.
rules::RoundState FirstRound(OpponentLevel level) {
    GameSceneOptions options{true};
    options.seatZeroLevel = level;
    options.opponents = OpponentLevel::Normal;
    gamerun::GameRun run(41, options);
    run.Load();
    EXPECT_TRUE(run.PlayUntil([&] { return run.game->Round().phase == rules::RoundPhase::RoundOver; }));
    return run.game->Round();
}

TEST(CardPlayReview, TheRecordWoundBackStandsJustBeforeEachCard) {
    const rules::RoundState record = FirstRound(OpponentLevel::Normal);
    ASSERT_EQ(record.tricks.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const std::optional<rules::RoundState> before = expert::BeforeCard(record, k, 0);
        ASSERT_TRUE(before) << k;
        EXPECT_EQ(before->SeatToPlay(), 0) << k;
        EXPECT_EQ(before->tricks.size(), static_cast<std::size_t>(k));
        EXPECT_EQ(before->hands[0].size(), static_cast<std::size_t>(10 - k));
        // Every card not yet played is in a hand, the one seat 0 played among them.
        EXPECT_EQ(before->CardCount(), 30) << k;
        const auto& trick = record.tricks[static_cast<std::size_t>(k)].cards;
        const auto mine = std::find_if(trick.begin(), trick.end(), [](auto& p) { return p.seat == 0; });
        EXPECT_TRUE(before->HoldsCard(0, mine->card)) << k;
    }
    EXPECT_FALSE(expert::BeforeCard(record, 10, 0).has_value());
}

TEST(CardPlayReview, TheExpertFindsNothingBetterThanItsOwnCardsAndSomethingInANormalSeats) {
    // Its own choices, seen again from the same view, are the same choices.
    for (const expert::CardPlayVerdict& v : expert::ReviewCardPlay(FirstRound(OpponentLevel::Expert), 0))
        EXPECT_FALSE(v.better.has_value()) << "trick " << v.trick;
    const std::vector<expert::CardPlayVerdict> normal =
        expert::ReviewCardPlay(FirstRound(OpponentLevel::Normal), 0);
    EXPECT_EQ(normal.size(), 10u);
    int better = 0;
    for (const expert::CardPlayVerdict& v : normal) {
        if (!v.better) continue;
        ++better;
        EXPECT_NE(*v.better, v.played);
        EXPECT_GT(v.moreTricks, 0.25);
        EXPECT_EQ(RoundReviewPanel::BetterText(v).find(rules::CardText(*v.better) + " would have taken about "), 0u);
    }
    EXPECT_GT(better, 0);
}

}  // namespace
