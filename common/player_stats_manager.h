// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's lifetime counters (games completed, games won, rounds completed) kept
// in the PrefsStore, and the win percentage derived from them. One store lives for the
// whole run; reach it through `instance` and skip the call when it is empty.
#include <cstdint>
#include <string>
#include <vector>

#include "common/opponent_level.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

enum class Statistics : int32_t {
    GAME_COMPLETE = 0,
    GAME_WIN = 1,
    WIN_PERCENTAGE = 2,  // never stored: GetWinPercentage() computes it
    ROUND_COMPLETE = 3,
};
// The enumerator's name, as the diagnostic lines print it.
const char* ToText(Statistics statistic);
inline constexpr int kStatisticsCount = 4;

class PlayerStatsManager : public engine::Component {
public:
    static inline engine::Ref<PlayerStatsManager> instance;

    // The store key of each counter, indexed by Statistics value; set by the scene.
    std::vector<std::string> statIPlayerPrefName;
    // The keys the app ships with. They hold the player's history: never change them.
    static std::vector<std::string> DefaultKeys();

    void Awake() override;

    void SetStatistic(Statistics statistic, int32_t info);
    void AddStatistic(Statistics statistic, int32_t addAmount);
    int32_t GetStatistic(Statistics statistic, int32_t defaultValue);
    std::string GetWinPercentage();
    std::string GetAverageStr(Statistics stat1, Statistics stat2);
    // Games and wins against one level of opponents, kept beside the totals above
    // (which count every game) under keys of their own.
    void BookLevelGame(OpponentLevel level, bool won);
    int32_t LevelGames(OpponentLevel level);
    int32_t LevelWins(OpponentLevel level);
    // As GetWinPercentage, over the games against that level.
    std::string LevelWinPercentage(OpponentLevel level);
    static std::string LevelGamesKey(OpponentLevel level);
    static std::string LevelWinsKey(OpponentLevel level);

    // `length` characters drawn uniformly from A-Z and 0-9 with the engine's random source.
    static std::string RandomString(int32_t length);

    const char* TypeName() const override { return "PlayerStatsManager"; }
};

// A percentage rounded to 2 decimals with ties to even, in its shortest text form
// ("50", "33.33", "12.5", "0"). Exposed for tests.
std::string FormatRoundedPercentage(double value);
