// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving a game for the real lobby through the back panel while the table is in
// motion (a shuffle, a trick, a trade between the computer seats, the human's own
// trade): nothing of the old scene runs afterwards (in the sanitizer build: nothing
// touches its freed memory), the lobby works, and the next game started from it
// plays to its end and is booked.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/player_stats_manager.h"
#include "common/xp_system.h"
#include "gameplay/game_manager.h"
#include "scenes/autopilot.h"
#include "scenes/score_card_reading.h"
#include "tests/app/e2e_app.h"
#include "scenes/game_scene_paths.h"
#include "scenes/lobby_scene_paths.h"
#include "scenes/scene_services_paths.h"

namespace game_paths = gamescene::paths;
namespace lobby_paths = lobbyscene::paths;
namespace shared_paths = sceneservices::paths;

using game::GameManager;

namespace {

using e2e::AppRun;

// Lines only the game writes: any of them once the lobby is up means something of
// the old scene is still running.
constexpr std::array<std::string_view, 28> kGameLinePrefixes{"__AI ",
                                                             "__OnTradingCardClick",
                                                             "__SetPlayingCards",
                                                             "__InitRound",
                                                             "__OnPlayingCardClick",
                                                             "__DistributeCards",
                                                             "__TradeCardsIfNeeded",
                                                             "__GetCardFromCurrentPlayer",
                                                             "__SetTrickSequence",
                                                             "__OnRoundEnd",
                                                             "__SetGameDeck",
                                                             "__SendPlayingCard",
                                                             "__RepositionCards",
                                                             "__PlayerTrickWinAnimation",
                                                             "__GetGameWinner",
                                                             "__SetTrumpCard",
                                                             "__SetTargetTrickCounts",
                                                             "__SetDealerSequence",
                                                             "__SetCardFromPlayer",
                                                             "__OnTrumpCardClick",
                                                             "__OnTradingComplete",
                                                             "__InitHand",
                                                             "__GivePlayingCard",
                                                             "__DoTrade",
                                                             "Play audio clip",
                                                             "LogEvent(_): Round",
                                                             "LogEvent(_): Game",
                                                             "Showing interstitial ad."};

bool IsGameLine(std::string_view line) {
    for (std::string_view prefix : kGameLinePrefixes)
        if (line.starts_with(prefix)) return true;
    return false;
}

int Stat(Statistics s) {
    return PlayerStatsManager::instance ? PlayerStatsManager::instance->GetStatistic(s, 0) : -1;
}

// A moment of the game: seen in the newest log lines or in what the autopilot just did.
struct Moment {
    const char* name;
    std::function<bool(std::string_view line)> byLine;  // null: by the autopilot's action
    Autopilot::Action byAction = Autopilot::Action::None;
};

void PrintTo(const Moment& m, std::ostream* os) {
    *os << m.name;
}

std::function<bool(std::string_view)> NthLine(std::string_view prefix, int n) {
    // Each copy counts for itself: a game takes a fresh copy.
    return [prefix, n, seen = 0](std::string_view line) mutable {
        return line.starts_with(prefix) && ++seen >= n;
    };
}

// Plays the game on autopilot until the moment; false when the game ended first.
bool PlayUntil(AppRun& app, Autopilot& pilot, const Moment& m) {
    // A fresh copy per game: the counting lambdas keep their own tallies.
    std::function<bool(std::string_view)> byLine = m.byLine;
    std::size_t scanned = app.log.entries.size();
    const double end = app.driver.Now() + 3600;
    while (!pilot.IsGameOver() && app.driver.Now() < end) {
        const Autopilot::Action action = pilot.Step();
        if (!byLine && action == m.byAction) return true;
        app.driver.Advance();
        for (; scanned < app.log.entries.size(); ++scanned)
            if (byLine && byLine(app.log.entries[scanned].text)) return true;
    }
    return false;
}

class QuitToLobby : public ::testing::TestWithParam<Moment> {};

TEST_P(QuitToLobby, MidMotionTheGameStopsAndTheNextGameRunsToItsEnd) {
    const Moment& moment = GetParam();
    e2e::TempDir dir;
    // Not every deal has every kind of moment: look for a seed that has this one.
    bool found = false;
    for (uint64_t seed = 1; seed <= 20 && !found; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        e2e::SeedScope seedScope(seed);
        AppRun app(dir.Path());
        app.Start();
        ASSERT_TRUE(app.RunUntilScene(kLobbySceneName, 2));
        ASSERT_TRUE(app.driver.Touch(lobby_paths::kGameButton));
        ASSERT_TRUE(app.RunUntilScene(kGameSceneName, 1));
        Autopilot pilot(app.driver);
        if (!PlayUntil(app, pilot, moment)) continue;
        found = true;

        // The table is in motion; these die with the scene.
        if (moment.byAction == Autopilot::Action::TookCard) {
            EXPECT_TRUE(app.Visible(game_paths::kTradingPanel));
        }
        ASSERT_GT(app.engine.Tweens().ActiveCount(), 0u);
        const engine::Ref<engine::Element> managers(app.driver.FindElement(game_paths::kManagers));
        const engine::Ref<GameManager> game(managers->GetComponent<GameManager>());
        ASSERT_TRUE(game);
        const int gamesBefore = Stat(Statistics::GAME_COMPLETE);
        const int xpBefore = XpSystem::instance->GetXp(XpSystem::instance->xpCountKey);

        app.driver.PressBack();
        app.driver.RunFor(0.2f);  // the panel slides up
        ASSERT_TRUE(app.Visible(shared_paths::kBackPanelPanel));
        ASSERT_TRUE(app.driver.Touch(shared_paths::kQuitButton));
        const std::size_t linesAtQuit = app.log.entries.size();
        ASSERT_TRUE(app.RunUntilScene(kLobbySceneName, 0.1f));
        EXPECT_FALSE(managers);
        EXPECT_FALSE(game);
        ASSERT_NE(app.driver.FindElement(lobby_paths::kGameButton), nullptr);

        app.driver.RunFor(30);
        for (std::size_t i = linesAtQuit; i < app.log.entries.size(); ++i)
            if (IsGameLine(app.log.entries[i].text))
                ADD_FAILURE() << "after leaving: " << app.log.entries[i].text;
        EXPECT_EQ(app.engine.Tweens().ActiveCount(), 0u);
        // A game left early is no game: no count, no XP.
        EXPECT_EQ(Stat(Statistics::GAME_COMPLETE), gamesBefore);
        EXPECT_EQ(XpSystem::instance->GetXp(XpSystem::instance->xpCountKey), xpBefore);
        // The lobby answers touches.
        ASSERT_TRUE(app.Tap(lobby_paths::kProfileButton));
        EXPECT_EQ(app.Text(lobby_paths::ProfileStatPath(0)), std::to_string(gamesBefore));
        ASSERT_TRUE(app.Tap(lobby_paths::kProfileCloseButton));

        // The game left is offered to be continued; PLAY asks before it discards it.
        EXPECT_TRUE(app.Visible(lobby_paths::kContinueButton));
        // The next game from the lobby starts at round 1 and is booked whole.
        const int roundsBefore = Stat(Statistics::ROUND_COMPLETE);
        const std::size_t linesBeforeNext = app.log.entries.size();
        Autopilot next(app.driver);
        const std::optional<ScoreCardReading> card = app.PlayGameFromTheLobby(next);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->rounds.size(), 6u);
        for (std::size_t s = 0; s < 3; ++s) {
            int sum = 0;
            for (const auto& row : card->rounds) sum += row[s];
            EXPECT_EQ(card->totals[s], sum) << "seat " << s;
        }
        EXPECT_EQ(card->totals[0] + card->totals[1] + card->totals[2], 60);
        EXPECT_EQ(next.GetCounters().plays, 60);
        EXPECT_EQ(next.GetCounters().missedTouches, 0);
        EXPECT_EQ(Stat(Statistics::GAME_COMPLETE), gamesBefore + 1);
        EXPECT_EQ(Stat(Statistics::ROUND_COMPLETE), roundsBefore + 6);
        std::vector<std::string> roundStarts;
        for (std::size_t i = linesBeforeNext; i < app.log.entries.size(); ++i)
            if (app.log.entries[i].text.starts_with("__DistributeCards: _roundCount = "))
                roundStarts.push_back(app.log.entries[i].text);
        ASSERT_FALSE(roundStarts.empty());
        EXPECT_EQ(roundStarts.front(), "__DistributeCards: _roundCount = 0");

        app.driver.RunFor(0.5f);
        if (app.Visible("HouseAds/Interstitial")) {
            ASSERT_TRUE(app.Tap("HouseAds/Interstitial/CloseButton"));
        }
        ASSERT_TRUE(app.driver.Touch(game_paths::kLobbyButton));
        ASSERT_TRUE(app.RunUntilScene(kLobbySceneName, 1));
        EXPECT_EQ(app.UnexpectedErrors(), std::vector<std::string>{});
    }
    EXPECT_TRUE(found) << "no seed of 1..20 came to the moment " << moment.name;
}

INSTANTIATE_TEST_SUITE_P(
    Moments, QuitToLobby,
    ::testing::Values(
        // The second round's shuffle: cards fly back and forth on the deck.
        Moment{"MidShuffle", NthLine("__InitRound: mDealerIndex = ", 2)},
        // The fifth trick's second card is on its way to the table.
        Moment{"MidTrick", NthLine("__SetCardFromPlayer: playerIndex = ", 14)},
        // Its third card is down; the trick is judged 0.4 s later.
        Moment{"MidTrickJudging", NthLine("__SetCardFromPlayer: playerIndex = ", 15)},
        // A computer seat takes cards from another seat.
        Moment{"MidTradeOfAComputerSeat",
               [](std::string_view line) {
                   return line == "__DoTrade: Player 1" || line == "__DoTrade: Player 2";
               }},
        // The human has taken a card on the trading panel and has yet to give one back.
        Moment{"MidTradeOfTheHuman", nullptr, Autopilot::Action::TookCard}),
    [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

}  // namespace
