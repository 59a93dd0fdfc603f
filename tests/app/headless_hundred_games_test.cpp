// SPDX-License-Identifier: GPL-3.0-or-later
// What `quorvel --headless --games 100 --seed 1` prints adds up: every game deals out
// its 60 tricks, each game's result follows from its scores, and the totals are the
// sums of the games.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_games.h"
#include "tests/app/sanitizer_build.h"

namespace {

// The sanitizer build plays at a tenth of the speed; a quarter of the games checks
// the same arithmetic there.
constexpr int kGames = e2e::kSanitizerBuild ? 25 : 100;
constexpr int kSeats = 3;
// Per seat and game: targets 5, 3 and 2, each twice, over six rounds.
constexpr int kTargetPerGame = 20;
constexpr int kRoundsPerGame = 6;

struct TargetsLine {
    std::array<int, kSeats> score{}, target{}, met{}, rounds{};
};

// "  tricks against targets: You 27/20 (target met in 6 of 6 rounds), Seat 1 ..."
std::optional<TargetsLine> ParseTargets(const std::string& line) {
    static const std::regex seat(
        R"((You|Seat 1|Seat 2) (\d+)/(\d+) \(target met in (\d+) of (\d+) rounds\))");
    if (!line.starts_with("  tricks against targets: ")) return std::nullopt;
    TargetsLine t;
    int s = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), seat);
         it != std::sregex_iterator(); ++it, ++s) {
        if (s >= kSeats) return std::nullopt;
        const std::smatch& m = *it;
        t.score[s] = std::stoi(m[2]);
        t.target[s] = std::stoi(m[3]);
        t.met[s] = std::stoi(m[4]);
        t.rounds[s] = std::stoi(m[5]);
    }
    if (s != kSeats) return std::nullopt;
    return t;
}

TEST(HeadlessHundredGames, EveryFigureAddsUp) {
    std::ostringstream out;
    ASSERT_EQ(app::RunHeadlessGames(kGames, 1, out, {}), 0);
    std::istringstream text(out.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Two lines a game, then the three lines of the totals.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * kGames + 3)) << out.str();

    const std::regex gameLine(
        R"(Game (\d+): You (\d+), Seat 1 (\d+), Seat 2 (\d+) - (You Win|You Lose|Draw!))");
    std::array<int, kSeats> sums{};
    std::array<int, kSeats> metSums{};
    std::map<std::string, int> results;
    for (int g = 0; g < kGames; ++g) {
        const std::string& line = lines[static_cast<std::size_t>(2 * g)];
        SCOPED_TRACE(line);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, gameLine));
        EXPECT_EQ(std::stoi(m[1]), g + 1);
        const std::array<int, kSeats> score{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
        EXPECT_EQ(score[0] + score[1] + score[2], 60);
        const int best = std::max(score[1], score[2]);
        const std::string result = m[5];
        ++results[result];
        if (result == "You Win") {
            EXPECT_GT(score[0], best);
        } else if (result == "Draw!") {
            EXPECT_EQ(score[0], best);
        } else {
            EXPECT_LT(score[0], best);
        }

        const std::optional<TargetsLine> t =
            ParseTargets(lines[static_cast<std::size_t>(2 * g + 1)]);
        ASSERT_TRUE(t) << lines[static_cast<std::size_t>(2 * g + 1)];
        for (int s = 0; s < kSeats; ++s) {
            EXPECT_EQ(t->score[s], score[s]);
            EXPECT_EQ(t->target[s], kTargetPerGame);
            EXPECT_EQ(t->rounds[s], kRoundsPerGame);
            EXPECT_LE(t->met[s], kRoundsPerGame);
            sums[s] += score[s];
            metSums[s] += t->met[s];
        }
    }
    // Tricks go to someone: 60 a game.
    EXPECT_EQ(sums[0] + sums[1] + sums[2], 60 * kGames);

    std::ostringstream totals;
    totals << "Total over " << kGames << " games: You " << sums[0] << ", Seat 1 " << sums[1]
           << ", Seat 2 " << sums[2];
    EXPECT_EQ(lines[2 * kGames], totals.str());
    std::ostringstream tally;
    tally << "  results: You Win " << results["You Win"] << ", You Lose " << results["You Lose"]
          << ", Draw! " << results["Draw!"];
    EXPECT_EQ(lines[2 * kGames + 1], tally.str());
    EXPECT_EQ(results["You Win"] + results["You Lose"] + results["Draw!"], kGames);

    const std::optional<TargetsLine> all = ParseTargets(lines[2 * kGames + 2]);
    ASSERT_TRUE(all) << lines[2 * kGames + 2];
    for (int s = 0; s < kSeats; ++s) {
        EXPECT_EQ(all->score[s], sums[s]);
        EXPECT_EQ(all->target[s], kTargetPerGame * kGames);
        EXPECT_EQ(all->met[s], metSums[s]);
        EXPECT_EQ(all->rounds[s], kRoundsPerGame * kGames);
    }
    // A hundred games of a fair deal see more than one kind of result.
    EXPECT_GE(results.size(), 2u);
}

}  // namespace
