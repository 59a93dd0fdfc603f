// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/player_stats_manager.h"

#include <gtest/gtest.h>

#include "tests/common/service_test_support.h"

namespace {

// Checks the counters of games, wins and rounds kept in the preferences, the percentages worked
// out from them, and the separate counters for each opponent level. SetUp gives the store its key
// list, which ties a statistic to its preference entry by position. Tests write through the store
// or straight into the preferences and read back by the other way where the stored form matters.
// Some compare the log line by line, so the number and order of reads inside the store are fixed
// here too.
struct StatsTest : ::testing::Test, ServiceTestBase {
    PlayerStatsManager* stats = nullptr;
    void SetUp() override {
        Load("Stats", [this](engine::Element& root) {
            stats = &root.CreateChild("Stats").AddComponent<PlayerStatsManager>();
            stats->statIPlayerPrefName = PlayerStatsManager::DefaultKeys();
        });
    }
    void Set(Statistics s, int32_t v) { stats->SetStatistic(s, v); }
};

struct PercentCase {
    int32_t wins;
    int32_t games;
    const char* text;
};

// StatsTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class WinPercentage : public StatsTest, public ::testing::WithParamInterface<PercentCase> {};

// The text is 100 * wins / games to two decimals without trailing zeros: 1 of 8 is "12.5", not
// "12.50". Only zero games give "0.00", while 0 of 4 gives "0". Thirty-seconds are exact in
// binary, so 3.125 is a true tie and the rounding rule alone decides it.
INSTANTIATE_TEST_SUITE_P(
    Texts, WinPercentage,
    ::testing::Values(PercentCase{0, 0, "0.00"}, PercentCase{1, 2, "50"}, PercentCase{1, 3, "33.33"},
                      PercentCase{2, 3, "66.67"}, PercentCase{3, 3, "100"}, PercentCase{1, 8, "12.5"},
                      PercentCase{1, 32, "3.12"},   // 3.125: a tie goes to the even digit
                      PercentCase{3, 32, "9.38"},   // 9.375 -> 9.38 (8 is even)
                      PercentCase{5, 32, "15.62"},  // 15.625 -> 15.62
                      PercentCase{0, 4, "0"}, PercentCase{7, 9, "77.78"}, PercentCase{1, 1000, "0.1"}));

TEST_P(WinPercentage, IsRoundedHalfToEvenInItsShortestForm) {
    Set(Statistics::GAME_WIN, GetParam().wins);
    Set(Statistics::GAME_COMPLETE, GetParam().games);
    EXPECT_EQ(stats->GetWinPercentage(), GetParam().text);
}

TEST_F(StatsTest, FreshInstallReadsZeroEverywhere) {
    for (Statistics s : {Statistics::GAME_COMPLETE, Statistics::GAME_WIN, Statistics::ROUND_COMPLETE})
        EXPECT_EQ(stats->GetStatistic(s, 0), 0);
    EXPECT_EQ(stats->GetWinPercentage(), "0.00");
}

TEST_F(StatsTest, LostGameOfSixRoundsAndADraw) {
    for (int i = 0; i < 6; ++i) stats->AddStatistic(Statistics::ROUND_COMPLETE, 1);
    stats->AddStatistic(Statistics::GAME_COMPLETE, 1);
    EXPECT_EQ(stats->GetStatistic(Statistics::GAME_COMPLETE, 0), 1);
    EXPECT_EQ(stats->GetStatistic(Statistics::GAME_WIN, 0), 0);
    EXPECT_EQ(stats->GetStatistic(Statistics::ROUND_COMPLETE, 0), 6);
    // One finished game makes this a real quotient, 0 of 1, so the text is "0" and no longer the
    // "0.00" of a fresh install.
    EXPECT_EQ(stats->GetWinPercentage(), "0");
    stats->AddStatistic(Statistics::GAME_COMPLETE, 1);  // a draw counts as a game, not a win
    EXPECT_EQ(stats->GetStatistic(Statistics::GAME_COMPLETE, 0), 2);
    EXPECT_EQ(stats->GetStatistic(Statistics::GAME_WIN, 0), 0);
}

TEST_F(StatsTest, AddWritesItsLineAndANegativeAmountLowers) {
    Set(Statistics::GAME_WIN, 5);
    // Drops what the setup wrote, so the comparison below sees the lines of AddStatistic alone.
    sink.Clear();
    stats->AddStatistic(Statistics::GAME_WIN, -2);
    // The add announces itself and then reads the old value through GetStatistic, hence the second
    // line. The log is compared before the next GetStatistic call, which would add a line of its
    // own.
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"__AddStatistic: statistic = GAME_WIN",
                                                      "__GetStatistic: statistic = GAME_WIN"}));
    EXPECT_EQ(stats->GetStatistic(Statistics::GAME_WIN, 0), 3);
}

TEST_F(StatsTest, AverageWritesItsLinesInOrder) {
    Set(Statistics::GAME_WIN, 1);
    Set(Statistics::GAME_COMPLETE, 4);
    sink.Clear();
    EXPECT_EQ(stats->GetAverageStr(Statistics::GAME_WIN, Statistics::GAME_COMPLETE), "25");
    const std::string win = "__GetStatistic: statistic = GAME_WIN";
    const std::string games = "__GetStatistic: statistic = GAME_COMPLETE";
    // Each statistic is read three times, and each read logs its line before the message that
    // shows the value. Keeping the values in locals would still give 25 (1 / 4 = 0.25, times 100)
    // but would change this log.
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{
                                win, games, win, games,
                                "__GetAverageStr: GetStatistic(stat1) / GetStatistic(stat2) = 0.25", win,
                                "__GetAverageStr: GetStatistic(stat1) = 1", games,
                                "__GetAverageStr: GetStatistic(stat2) = 4", "__GetAverageStr: avg = 25"}));
}

TEST_F(StatsTest, AbsentOrWrongTypeReadsAsDefaultAndTheNextWriteRepairs) {
    const std::string key = PlayerStatsManager::DefaultKeys()[0];
    Prefs().SetString(key, "seven");  // not an integer
    EXPECT_EQ(stats->GetStatistic(Statistics::GAME_COMPLETE, 0), 0);
    // The caller's default comes back for an unreadable entry, so the 0 above was the argument and
    // not a fixed fallback.
    EXPECT_EQ(stats->GetStatistic(Statistics::GAME_COMPLETE, 9), 9);
    // The unreadable text counts as 0, so 0 + 1 is stored, and as an integer: reading it with a
    // default of -1 proves that the text is gone.
    stats->AddStatistic(Statistics::GAME_COMPLETE, 1);
    EXPECT_EQ(Prefs().GetInt(key, -1), 1);
}

TEST_F(StatsTest, KeysAreDistinctAndOnePerStatistic) {
    auto keys = PlayerStatsManager::DefaultKeys();
    // An assertion that ends the test, because keys[3] is read further down.
    ASSERT_EQ(keys.size(), static_cast<size_t>(kStatisticsCount));
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(keys[i], keys[j]);
    stats->SetStatistic(Statistics::ROUND_COMPLETE, 12);
    // ROUND_COMPLETE owns the entry at index 3. Reordering the key list or the enum would make
    // existing counts show up under another statistic.
    EXPECT_EQ(Prefs().GetInt(keys[3], 0), 12);
}

TEST_F(StatsTest, RandomStringUsesTheAlphabet) {
    std::string s = PlayerStatsManager::RandomString(8);
    ASSERT_EQ(s.size(), 8u);
    for (char c : s) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
    EXPECT_EQ(PlayerStatsManager::RandomString(0), "");
    // Every character can come up.
    std::string many = PlayerStatsManager::RandomString(5000);
    // These are the first letter and the last digit, where a range cut short by one would show.
    // With 36 equally likely characters, 5000 draws practically cannot miss one.
    EXPECT_NE(many.find('A'), std::string::npos);
    EXPECT_NE(many.find('9'), std::string::npos);
}

TEST_F(StatsTest, TheFirstStoreSurvivesScenesAndADuplicateDestroysItself) {
    EXPECT_EQ(PlayerStatsManager::instance.Get(), stats);
    // Hanging under the persistent root is what keeps the store alive when the next scene replaces
    // this one.
    EXPECT_EQ(stats->GetElement().Parent(), &engine.PersistentRoot());
    PlayerStatsManager* second = nullptr;
    Load("Next", [&](engine::Element& root) { second = &root.CreateChild("Stats").AddComponent<PlayerStatsManager>(); });
    engine::Ref<PlayerStatsManager> secondRef(second);
    driver.Step(0);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PlayerStatsManager::instance.Get(), stats);
}

}  // namespace

namespace {

// Each booking adds a game to its level and a win only when the flag is true: one win in three
// Expert games gives "33.33", one in one Normal game "100".
TEST_F(StatsTest, EachOpponentLevelKeepsItsOwnGamesAndWinsBesideTheTotals) {
    stats->BookLevelGame(OpponentLevel::Expert, true);
    stats->BookLevelGame(OpponentLevel::Expert, false);
    stats->BookLevelGame(OpponentLevel::Expert, false);
    stats->BookLevelGame(OpponentLevel::Normal, true);
    EXPECT_EQ(stats->LevelGames(OpponentLevel::Expert), 3);
    EXPECT_EQ(stats->LevelWins(OpponentLevel::Expert), 1);
    EXPECT_EQ(stats->LevelWinPercentage(OpponentLevel::Expert), "33.33");
    EXPECT_EQ(stats->LevelGames(OpponentLevel::Normal), 1);
    EXPECT_EQ(stats->LevelWinPercentage(OpponentLevel::Normal), "100");
    // The keys are spelled out instead of taken from LevelGamesKey, so that a renamed key, which
    // would leave stored counts unread, fails here.
    EXPECT_EQ(Prefs().GetInt("quorvel.stats.expert.games_completed"), 3);
    EXPECT_EQ(Prefs().GetInt("quorvel.stats.expert.games_won"), 1);
    EXPECT_EQ(Prefs().GetInt("quorvel.stats.normal.games_won"), 1);
    // The totals are the game flow's own counters, under their old keys, untouched here.
    EXPECT_EQ(stats->GetStatistic(Statistics::GAME_COMPLETE, 0), 0);
    // A key shared with a total would let one booking change both counters.
    for (const std::string& key : PlayerStatsManager::DefaultKeys()) {
        EXPECT_NE(key, PlayerStatsManager::LevelGamesKey(OpponentLevel::Normal));
        EXPECT_NE(key, PlayerStatsManager::LevelWinsKey(OpponentLevel::Normal));
    }
}

TEST_F(StatsTest, NoGamesAgainstALevelReadAsNoneWon) {
    EXPECT_EQ(stats->LevelGames(OpponentLevel::Expert), 0);
    // Zero games must not reach the division, and the text is the same as for the overall
    // percentage.
    EXPECT_EQ(stats->LevelWinPercentage(OpponentLevel::Expert), "0.00");
}

}  // namespace
