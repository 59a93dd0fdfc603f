// SPDX-License-Identifier: GPL-3.0-or-later
// Headless seats: expert opponents and a computer seat 0 finish their games, play
// differently from normal ones, and a duplicate run pairs each deal's two results.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>

#include "app/headless_games.h"

namespace {

std::string Play(int games, uint64_t seed, const app::HeadlessSeats& seats, int* status) {
    std::ostringstream out;
    *status = app::RunHeadlessGames(games, seed, out, {}, false, seats);
    return out.str();
}

// The lines of the games' scores, without the totals.
std::string GameLines(const std::string& text) {
    static const std::regex gameLine(R"(Game \d+: [^\n]*\n)");
    std::string lines;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), gameLine);
         it != std::sregex_iterator(); ++it)
        lines += it->str();
    return lines;
}

TEST(HeadlessSeats, ExpertOpponentsFinishAndPlayOtherwiseThanNormalOnes) {
    using app::SeatZeroPlayer;
    struct Case {
        SeatZeroPlayer you;
    };
    for (const Case c : {Case{SeatZeroPlayer::Autopilot}, Case{SeatZeroPlayer::Normal}}) {
        int normalStatus = -1, expertStatus = -1;
        const std::string normal = Play(3, 21, {c.you, OpponentLevel::Normal, false}, &normalStatus);
        const std::string expert = Play(3, 21, {c.you, OpponentLevel::Expert, false}, &expertStatus);
        EXPECT_EQ(normalStatus, 0) << normal;
        EXPECT_EQ(expertStatus, 0) << expert;
        EXPECT_NE(expert.find("Total over 3 games: "), std::string::npos) << expert;
        // Same deals, other players: the tricks fall otherwise.
        EXPECT_NE(GameLines(normal), GameLines(expert));
        // And the expert seats play the same way again on the same deals.
        int againStatus = -1;
        EXPECT_EQ(GameLines(Play(3, 21, {c.you, OpponentLevel::Expert, false}, &againStatus)),
                  GameLines(expert));
    }
}

TEST(HeadlessSeats, DuplicatePlaysEachDealTwiceAndPairsTheWins) {
    int status = -1;
    const std::string text = Play(4, 40, {app::SeatZeroPlayer::Expert, OpponentLevel::Normal, true},
                                  &status);
    ASSERT_EQ(status, 0) << text;
    EXPECT_NE(text.find("Seat 0 expert, deals 40 on:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Seat 0 normal, the same deals:\n"), std::string::npos) << text;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        text, m,
        std::regex(R"(Duplicate over 4 deals: seat 0 expert won ([\d.]+)%, normal won ([\d.]+)%; difference (-?[\d.]+)% \+- ([\d.]+)% \(95% interval\)\n)")))
        << text;
    EXPECT_NEAR(std::stod(m[1]) - std::stod(m[2]), std::stod(m[3]), 0.11);
    // The second pass's games are those a normal seat 0 plays on its own.
    int normalStatus = -1;
    const std::string normal =
        Play(4, 40, {app::SeatZeroPlayer::Normal, OpponentLevel::Normal, false}, &normalStatus);
    const std::string secondPass = text.substr(text.find("Seat 0 normal, the same deals:\n"));
    EXPECT_EQ(GameLines(secondPass), GameLines(normal));
}

TEST(HeadlessSeats, PairedWinsAndTheirInterval) {
    const app::PairedWins none = app::PairWins({}, {});
    EXPECT_EQ(none.deals, 0);
    const app::PairedWins same = app::PairWins({1, 0, 1, 1}, {1, 0, 1, 1});
    EXPECT_DOUBLE_EQ(same.difference, 0);
    EXPECT_DOUBLE_EQ(same.halfInterval95, 0);
    // Differences 1, 1, 0, -1: mean 0.25, sample variance 11/12.
    const app::PairedWins p = app::PairWins({1, 1, 1, 0}, {0, 0, 1, 1});
    EXPECT_EQ(p.deals, 4);
    EXPECT_DOUBLE_EQ(p.firstRate, 0.75);
    EXPECT_DOUBLE_EQ(p.secondRate, 0.5);
    EXPECT_DOUBLE_EQ(p.difference, 0.25);
    EXPECT_NEAR(p.halfInterval95, 1.96 * std::sqrt(11.0 / 12.0 / 4.0), 1e-12);
    // The shorter list decides how many deals pair.
    EXPECT_EQ(app::PairWins({1, 1, 1}, {0}).deals, 1);
}

}  // namespace
