// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games without a window: what the run prints, that a seed repeats it, and that
// the games are booked in the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "app/headless_games.h"
#include "common/player_stats_manager.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"

namespace {

// Returns everything the run printed. The exit status goes to the pointer when one is given;
// callers that care only about the text leave it null.
std::string PlayGames(int games, std::optional<uint64_t> seed, const std::string& dataDir = {},
                      int* status = nullptr) {
    std::ostringstream out;
    const int rc = app::RunHeadlessGames(games, seed, out, dataDir);
    if (status) *status = rc;
    return out.str();
}

// Reads each game's line back from the text, checks it by itself, and counts the results to
// compare them with the printed totals.
TEST(HeadlessGames, PrintsEachGameAndTheTotals) {
    int status = -1;
    const std::string text = PlayGames(3, 11, {}, &status);
    EXPECT_EQ(status, 0);

    // The game number is matched as a single digit, which is enough for up to nine games. Groups 2
    // to 4 are the scores and group 5 is the result.
    const std::regex gameLine(
        R"(Game (\d): You (\d+), Seat 1 (\d+), Seat 2 (\d+) - (You Win|You Lose|Draw!)\n)");
    int games = 0, wins = 0, losses = 0, draws = 0;
    // The search skips text that does not match, so a game line in another format raises no error
    // here; it shows up as a wrong count after the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gameLine);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        ++games;
        EXPECT_EQ(std::stoi(m[1]), games);
        const int you = std::stoi(m[2]), left = std::stoi(m[3]), right = std::stoi(m[4]);
        // Three seats with targets of 20 each make 60 tricks a game, and each trick goes to one of
        // them.
        EXPECT_EQ(you + left + right, 60) << m.str();
        const std::string result = m[5];
        wins += result == "You Win";
        losses += result == "You Lose";
        draws += result == "Draw!";
        if (result == "You Win") {
            // You win only when ahead of both others: 21, 20, 19 is a win, while 21, 21, 18 is a
            // draw.
            EXPECT_GT(you, std::max(left, right));
        } else if (result == "Draw!") {
            EXPECT_EQ(you, std::max(left, right));
        } else {
            // A tie between the two other seats above you is still a loss, as with 16, 22, 22.
            EXPECT_LT(you, std::max(left, right));
        }
    }
    EXPECT_EQ(games, 3) << text;
    EXPECT_NE(text.find("Total over 3 games: "), std::string::npos) << text;
    std::ostringstream results;
    // The line is rebuilt from the counted games and must appear in the output word for word.
    results << "results: You Win " << wins << ", You Lose " << losses << ", Draw! " << draws
            << '\n';
    EXPECT_NE(text.find(results.str()), std::string::npos) << text;
    // Every seat has the targets 5, 3, 2 twice a game: 20 a game.
    EXPECT_TRUE(std::regex_search(
        text,
        std::regex(R"(tricks against targets: You \d+/60 \(target met in \d+ of 18 rounds\))")))
        << text;
}

// The whole text is compared, scores and totals included. The run with seed 43 shows that the seed
// really matters and the output is not simply constant.
TEST(HeadlessGames, TheSameSeedPlaysTheSameGames) {
    const std::string first = PlayGames(2, 42);
    EXPECT_EQ(PlayGames(2, 42), first);
    EXPECT_NE(PlayGames(2, 43), first);
}

TEST(HeadlessGames, GamesAreBookedInTheDataDirectory) {
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters
    // in place.
    char pattern[] = "/tmp/quorvel-headless-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    int status = -1;
    PlayGames(2, 5, dir, &status);
    EXPECT_EQ(status, 0);
    {
        // The run has ended by now, so the figures are read through a newly opened store. The
        // block closes it before the directory is removed.
        std::unique_ptr<engine::PrefsStore> store = engine::OpenPrefsStore(dir);
        const std::vector<std::string> keys = PlayerStatsManager::DefaultKeys();
        EXPECT_EQ(store->GetInt(keys[static_cast<std::size_t>(Statistics::GAME_COMPLETE)]), 2);
        // Two games of six rounds each.
        EXPECT_EQ(store->GetInt(keys[static_cast<std::size_t>(Statistics::ROUND_COMPLETE)]), 12);
    }
    std::filesystem::remove_all(dir);
}

TEST(HeadlessGames, WalkTheSameAdAndEventPathsAsTheWindow) {
    engine::MemoryLogSink log;
    // Has to be in place before the games start, so that their log lines land in this sink.
    engine::ScopedLogSink scoped(&log);
    int status = -1;
    PlayGames(2, 5, {}, &status);
    EXPECT_EQ(status, 0);
    // The complete list of errors for two games: these four and no others, so any new error line
    // fails the test.
    EXPECT_EQ(log.Errors(), std::vector<std::string>(4, "Rewarded ad failed to load an ad with error : "
                                                         "Code: 1, Message: Invalid ad unit id."));
    EXPECT_EQ(log.Count("Adapter: HousePromotionsAdapter is initialized."), 1u);
    // The banner loads for the first game and stays for the second.
    EXPECT_EQ(log.Count("Banner Ad Position : Bottom"), 1u);
    EXPECT_EQ(log.Count("Banner view recorded an impression."), 1u);
    // Each game over shows an interstitial; a person closes it and the next is loaded.
    EXPECT_EQ(log.Count("Showing interstitial ad."), 2u);
    EXPECT_EQ(log.Count("Interstitial Ad full screen content closed."), 2u);
    // One load at the start and one after each of the two ads is closed: 1 + 2 = 3.
    EXPECT_EQ(log.Count("Loading the interstitial ad."), 3u);
    EXPECT_EQ(log.Count("LogEvent(_): Game_End"), 2u);
}

}  // namespace
