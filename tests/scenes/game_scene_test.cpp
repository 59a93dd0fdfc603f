// SPDX-License-Identifier: GPL-3.0-or-later
// The game scene as a whole: its layout, the dealer rotation and targets over a game,
// which round-deck positions each seat is dealt, and the timing of a trick.
#include <gtest/gtest.h>

#include <set>

#include "common/panel_animations.h"
#include "common/player_profile.h"
#include "engine/core/widgets.h"
#include "gameplay/player_turn_indication_manager.h"
#include "gameplay/rules/trick_rules.h"
#include "gameplay/ui_manager.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "tests/support/element_at.h"

namespace game_paths = gamescene::paths;

using game::AI;
using game::PlayerAndAI;
using game::PlayerTurnIndicationManager;
using game::UIManager;

namespace {

using gamerun::GameRun;

// The paths spelt out as the log, the click-target hook's output and the measurement
// scripts show them, so a change of a name in the scene's paths header shows here.
TEST(GameSceneLayout, ElementsStandWhereTheOtherPartsLookForThem) {
    GameRun run(1);
    run.Load();
    engine::Element& root = run.engine.SceneRoot();
    for (const char* path : {"Table",
                             "RoundLabel",
                             "ScoreButton",
                             "DeckHolder/Deck",
                             "TrickArea/Place0",
                             "TrickArea/Place1",
                             "TrickArea/Place2",
                             "Trump/Frame",
                             "Trump/Icon",
                             "ScoreCardBackdrop",
                             "ScoreCard/Title",
                             "ScoreCard/Header/Profile0/Avatar",
                             "ScoreCard/Header/Profile2/Name",
                             "ScoreCard/Rows/Content",
                             "ScoreCard/RowTemplate",
                             "ScoreCard/Totals/Total0",
                             "ScoreCard/Totals/Total2",
                             "ScoreCard/ContinueButton/Label",
                             "ScoreCard/NextRoundButton/Label",
                             "ScoreCard/LobbyButton/Label",
                             "ScoreCard/PlayAgainButton/Label",
                             "CardToolkit",
                             "Managers"})
        EXPECT_NE(root.Find(path), nullptr) << path;
    // The parts under a seat share the same relative names, so one list serves all three seats.
    for (int i = 0; i < 3; ++i) {
        const std::string seat = game_paths::SeatPath(i);
        for (const char* part :
             {"/Turn/Shine", "/Profile/Avatar", "/Profile/Name", "/Score", "/DealerBadge", "/Hand"})
            EXPECT_NE(root.Find(seat + part), nullptr) << seat + part;
        EXPECT_NE(testfind::ElementAt(root, seat).GetComponent<AI>(), nullptr) << seat;
        EXPECT_NE(testfind::ElementAt(root, seat + "/Turn").GetComponent<PlayerTurnIndicationManager>(), nullptr)
            << seat;
        const auto* profile = testfind::ElementAt(root, seat + "/Profile").GetComponent<PlayerProfile>();
        // The next line dereferences the profile, so a missing one has to end the test here.
        ASSERT_NE(profile, nullptr) << seat;
        // Seat 0 shows the client's profile although it carries an AI component like the other
        // two.
        EXPECT_EQ(profile->profileType, i == 0 ? ProfileType::CLIENT : ProfileType::Bot);
    }
    EXPECT_EQ(testfind::ComponentAt<engine::Image>(root, game_paths::kTable).sprite.name, "table_felt");
    EXPECT_EQ(testfind::ComponentAt<engine::Image>(root, game_paths::SeatDealerBadgePath(0)).sprite.name,
              "dealer_badge");
    EXPECT_EQ(testfind::ComponentAt<engine::Image>(root, game_paths::SeatShinePath(1)).sprite.name,
              "turn_shine");
    // Seat 0 sits at the bottom centre, seat 1 on the left, seat 2 on the right.
    const engine::Vec3 s0 = testfind::ElementAt(root, game_paths::SeatHandPath(0)).WorldPosition();
    const engine::Vec3 s1 = testfind::ElementAt(root, game_paths::SeatHandPath(1)).WorldPosition();
    const engine::Vec3 s2 = testfind::ElementAt(root, game_paths::SeatHandPath(2)).WorldPosition();
    // The bounds are symmetric about x = 960: the side hands must lie more than 560 units out,
    // below 400 on the left and above 1520 on the right.
    EXPECT_NEAR(s0.x, 960, 1);
    EXPECT_LT(s0.y, 300);
    EXPECT_LT(s1.x, 400);
    EXPECT_GT(s2.x, 1520);
    // The score card is one of the panels the panel animations may toggle.
    ASSERT_TRUE(PanelAnimations::instance);
    const auto& panels = PanelAnimations::instance->mAllPanelTransforms;
    EXPECT_NE(std::find(panels.begin(), panels.end(), root.Find(game_paths::kScoreCard)), panels.end());
}

TEST(GameSceneLayout, ManagersAreWiredToTheSeatsInSeatOrder) {
    GameRun run(2);
    run.Load();
    ASSERT_NE(run.game, nullptr);
    ASSERT_EQ(run.game->mPlayerAndAis.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        PlayerAndAI* seat = run.game->mPlayerAndAis[static_cast<std::size_t>(i)];
        // The position in the list must equal the seat's own index, because both managers are
        // indexed by seat number. If the two lists were ordered differently, cards and tricks
        // would go to the wrong seat.
        EXPECT_EQ(seat->mPlayerIndex, i);
        EXPECT_EQ(run.hand->mPlayerAndAis[static_cast<std::size_t>(i)], seat);
        EXPECT_EQ(&seat->GetElement(), run.engine.SceneRoot().Find(game_paths::SeatPath(i)));
    }
    auto* ui = run.FindComponent<UIManager>(game_paths::kManagers);
    ASSERT_NE(ui, nullptr);
    // A different seat is picked for each of the two lists, and neither is seat 0, so a list
    // filled with the same element throughout would be noticed.
    EXPECT_EQ(ui->mPlayerIPlayedCardPosition[1], run.engine.SceneRoot().Find(game_paths::TrickPlacePath(1)));
    EXPECT_EQ(ui->mPlayerIAvatarTrans[2], run.engine.SceneRoot().Find(game_paths::SeatAvatarPath(2)));
}

// What one round looked like at its start.
struct RoundStart {
    int dealer;
    std::vector<int> targets;
    std::vector<std::string> labels;
    // Filled in at a later log line than the other fields, so it stays empty until the deal
    // begins.
    std::string roundLabel;
};

TEST(GameSceneFlow, DealerRotationAndTargetsOverSixRounds) {
    GameRun run(3);
    gamerun::ProbeSink sink;
    engine::ScopedLogSink scoped(&sink);
    std::vector<RoundStart> rounds;
    int trumpSetterSeenWithFiveCards = 0;
    run.Load();
    // Set only after Load because the probe dereferences run.game. The sink is already collecting
    // errors before that, as it works without a probe.
    sink.probe = [&](std::string_view line) {
        if (line.starts_with("__InitRound: mDealerIndex = ")) {
            // The seats' targets and labels must already be set for the new round when the dealer
            // line is written, since they are read at this very moment.
            RoundStart r{run.game->DealerIndex(), {}, {}, {}};
            for (PlayerAndAI* seat : run.game->mPlayerAndAis) {
                r.targets.push_back(seat->mTargetTrickWinCount);
                r.labels.push_back(seat->mScoreCountText->text);
            }
            rounds.push_back(r);
        } else if (line == "__InitRound: Initiate Card Distribution") {
            // Relies on the dealer line having come first in the same round; back() would
            // otherwise be the previous round or nothing.
            rounds.back().roundLabel = run.game->mRoundCountText->text;
        } else if (line == "__InitRound: Make Player Set Cards") {
            // Five cards in the setter's hand at this line show that the trump is chosen from the
            // first deal alone.
            const int setter = rules::GetNextPlayer(run.game->DealerIndex());
            if (run.game->mPlayerAndAis[static_cast<std::size_t>(setter)]->mPlayingCards.size() ==
                5)
                ++trumpSetterSeenWithFiveCards;
        }
    };
    ASSERT_TRUE(run.PlayToGameOver());
    ASSERT_EQ(rounds.size(), 6u);
    // The first dealer is seat 2 and the deal moves on by one seat, so three rounds make a full
    // turn and a game makes two.
    const std::vector<int> dealers{2, 0, 1, 2, 0, 1};
    // The seat after the dealer needs 5 tricks, the next one 3 and the dealer 2, which adds up to
    // the ten tricks of a round. With dealer 0 that is seat 1, seat 2 and seat 0, written in seat
    // order as {2, 5, 3}.
    const std::vector<std::vector<int>> targets{{5, 3, 2}, {2, 5, 3}, {3, 2, 5},
                                                {5, 3, 2}, {2, 5, 3}, {3, 2, 5}};
    for (std::size_t r = 0; r < 6; ++r) {
        EXPECT_EQ(rounds[r].dealer, dealers[r]) << "round " << r + 1;
        EXPECT_EQ(rounds[r].targets, targets[r]) << "round " << r + 1;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(rounds[r].labels[static_cast<std::size_t>(s)],
                      engine::Log::Join("0 / ", targets[r][static_cast<std::size_t>(s)]));
        EXPECT_EQ(rounds[r].roundLabel, engine::Log::Join("ROUND - ", r + 1));
    }
    EXPECT_EQ(trumpSetterSeenWithFiveCards, 6);
    EXPECT_EQ(run.game->GetTrumpType(), CardType::None);
    EXPECT_TRUE(sink.errors.empty());
}

// The cards of round-deck positions [from, to] (1-based, inclusive).
std::set<Card*> Positions(const std::vector<CardEntry>& roundDeck, int from, int to) {
    std::set<Card*> out;
    // Positions count from 1 and the vector from 0, so 6 to 10 reads the indices 5 to 9. The deck
    // must hold at least `to` cards, as nothing checks the range.
    for (int p = from; p <= to; ++p)
        out.insert(roundDeck[static_cast<std::size_t>(p - 1)].card.get());
    return out;
}

// Gives the hand as a set of card addresses, comparable with Positions whatever order the hand is
// kept in.
std::set<Card*> Hand(const PlayerAndAI& seat) {
    std::set<Card*> out;
    for (const CardEntry& e : seat.mPlayingCards) out.insert(e.card.get());
    return out;
}

struct DealCase {
    int dealer;
    // Per seat: the round-deck position ranges it holds after the second deal.
    std::vector<std::vector<std::pair<int, int>>> shares;
};

class GameSceneDeal : public ::testing::TestWithParam<DealCase> {};

TEST_P(GameSceneDeal, EachSeatGetsItsShareOfTheRoundDeck) {
    const DealCase& c = GetParam();
    GameRun run(4);
    gamerun::ProbeSink sink;
    engine::ScopedLogSink scoped(&sink);
    std::vector<CardEntry> roundDeck;
    bool checkedFirstDeal = false, checkedSecondDeal = false;
    run.Load();
    sink.probe = [&](std::string_view line) {
        // Only the first round with the wanted dealer is examined: round 1 for dealer 2 and round
        // 2 for dealer 0. Later rounds with the same dealer are ignored once the second deal has
        // been checked.
        if (run.game->DealerIndex() != c.dealer || checkedSecondDeal) return;
        if (line == "__InitRound: Initiate Card Distribution") {
            // This is a copy, taken before any card leaves. The deal empties the real round deck,
            // and the positions could not be looked up afterwards.
            roundDeck = run.deck->GetCurrRoundDeck();
        } else if (line == "__InitRound: Make Player Set Cards" && !roundDeck.empty()) {
            const int setter = rules::GetNextPlayer(c.dealer);
            EXPECT_EQ(Hand(*run.game->mPlayerAndAis[static_cast<std::size_t>(setter)]),
                      Positions(roundDeck, 1, 5));
            EXPECT_EQ(run.deck->GetCurrRoundDeck().size(), 25u);
            checkedFirstDeal = true;
        } else if (line == "__InitRound: Trade cards" && checkedFirstDeal) {
            // Checked at the line that announces trading, before any card changes seats. From the
            // second round on, the hands could differ from the dealt shares after that.
            for (int s = 0; s < 3; ++s) {
                std::set<Card*> expected;
                // The setter's share comes in two parts because it receives five cards in each
                // deal, so the ranges are merged before comparing.
                for (auto [from, to] : c.shares[static_cast<std::size_t>(s)]) {
                    std::set<Card*> part = Positions(roundDeck, from, to);
                    expected.insert(part.begin(), part.end());
                }
                EXPECT_EQ(Hand(*run.game->mPlayerAndAis[static_cast<std::size_t>(s)]), expected)
                    << "seat " << s;
            }
            EXPECT_TRUE(run.deck->GetCurrRoundDeck().empty());
            for (PlayerAndAI* seat : run.game->mPlayerAndAis)
                for (const CardEntry& e : seat->mPlayingCards) {
                    // Being in the hand's list is not enough: the card's element must also be
                    // shown and hang under the seat's own hand position.
                    EXPECT_TRUE(e.view->ActiveInHierarchy()) << e.ToString();
                    EXPECT_EQ(e.view->Parent(), seat->mCenterTrans) << e.ToString();
                }
            // Ends PlayUntil and turns the probe off for the rest of the run.
            checkedSecondDeal = true;
        }
    };
    ASSERT_TRUE(run.PlayUntil([&] { return checkedSecondDeal; }));
    EXPECT_TRUE(checkedFirstDeal);
}

// The setter gets positions 1 to 5 first, and the second deal then goes round from seat 0, not
// from the setter. With dealer 0 the setter is seat 1: seat 0 takes 6 to 15, seat 1 its remaining
// five from 16 to 20, and seat 2 takes 21 to 30.
INSTANTIATE_TEST_SUITE_P(Dealers, GameSceneDeal,
                         ::testing::Values(DealCase{2, {{{1, 5}, {6, 10}}, {{11, 20}}, {{21, 30}}}},
                                           DealCase{0,
                                                    {{{6, 15}}, {{1, 5}, {16, 20}}, {{21, 30}}}}));

TEST(GameSceneFlow, TrickTimingOnTheTable) {
    GameRun run(5);
    // Each line is stored with the virtual time at which it was written, so the timing can be
    // measured after the round has been played.
    std::vector<std::pair<double, std::string>> lines;
    gamerun::ProbeSink sink;
    sink.probe = [&](std::string_view line) {
        lines.emplace_back(run.driver.Now(), std::string(line));
    };
    engine::ScopedLogSink scoped(&sink);
    run.Load();
    // Plays until the first round is counted as complete, which leaves all its tricks in the
    // recorded lines.
    ASSERT_TRUE(run.PlayUntil([&] { return run.game->RoundCount() == 1; }));

    // Returns the index of the first match at or after `from`, or lines.size() when there is none.
    // A search that starts from a failed one fails as well, so calls can be chained and checked
    // once at the end.
    auto next = [&](std::size_t from, std::string_view prefix) {
        for (std::size_t k = from; k < lines.size(); ++k)
            if (lines[k].second.starts_with(prefix)) return k;
        return lines.size();
    };
    int tricks = 0;
    std::size_t k = next(0, "__InitHand: ");
    ASSERT_LT(k, lines.size());
    // Each pass covers one trick. Counted from the first request, the seats are asked at 0, 0.75
    // and 1.5 s, the last card is given at 1.9 s, the trick is judged at 2.65 s and the next one
    // begins at 3.35 s.
    while ((k = next(k, "__SetTrickSequence: _trickPlayerSequence len = ")) < lines.size()) {
        for (int card = 0; card < 3; ++card) {
            const std::size_t asked = next(k, "__GetCardFromCurrentPlayer: playerIndex = ");
            const std::size_t given = next(asked, "__SetCardFromPlayer: playerIndex = ");
            // This covers the request too, because without one the search for the card also ends
            // at lines.size().
            ASSERT_LT(given, lines.size());
            // A computer seat gives its card 0.4 s after it is asked.
            EXPECT_NEAR(lines[given].first - lines[asked].first, 0.4, 1e-4);
            if (card < 2) {
                // The next seat is asked once the card has landed, 0.35 s later.
                const std::size_t nextAsk =
                    next(given, "__GetCardFromCurrentPlayer: playerIndex = ");
                EXPECT_NEAR(lines[nextAsk].first - lines[given].first, 0.35, 1e-4);
                // Moving past this card keeps the next search from finding the same request again.
                k = given;
            } else {
                // Landing, then 0.4 s, then the trick is judged and gathered in 0.7 s.
                const std::size_t judged =
                    next(given, "__PlayerTrickWinAnimation: winnerCardIndex = ");
                EXPECT_NEAR(lines[judged].first - lines[given].first, 0.35 + 0.4, 1e-4);
                // The trick is followed either by the next one or by the end of the round. A
                // search that finds nothing returns lines.size(), so the minimum picks whichever
                // comes first.
                const std::size_t after =
                    std::min(next(judged, "__SetTrickSequence: _trickPlayerSequence len = "),
                             next(judged, "__OnRoundEnd: OnRoundEnd"));
                ASSERT_LT(after, lines.size());
                EXPECT_NEAR(lines[after].first - lines[judged].first, 0.7, 1e-4);
                // This is already the next trick's sequence line, and the search in the loop
                // condition includes its starting index, so no trick is skipped.
                k = after;
            }
        }
        ++tricks;
        // After the last trick k stands on the end of the round, and searching on from there could
        // only find tricks of a later round.
        if (lines[k].second == "__OnRoundEnd: OnRoundEnd") break;
    }
    EXPECT_EQ(tricks, 10);
}

}  // namespace
