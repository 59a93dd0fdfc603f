// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/player_stats_manager.h"

#include <charconv>
#include <cmath>

#include "engine/core/element.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"

// Keeps the player's counters in the preference store and turns them into percentage text. There
// are two sets: overall counters, reached by a Statistics value that indexes the key list, and
// per-level counters, whose keys are built from the level's setting word. Both are read from the
// store on every call, so nothing here needs saving or refreshing. Both kinds of percentage end in
// FormatRoundedPercentage.
const char* ToText(Statistics statistic) {
    switch (statistic) {
        case Statistics::GAME_COMPLETE: return "GAME_COMPLETE";
        case Statistics::GAME_WIN: return "GAME_WIN";
        case Statistics::WIN_PERCENTAGE: return "WIN_PERCENTAGE";
        case Statistics::ROUND_COMPLETE: return "ROUND_COMPLETE";
    }
    return "Unknown";
}

// The order must follow the numeric values of Statistics, because KeyOf uses the value as an index
// into this list.
std::vector<std::string> PlayerStatsManager::DefaultKeys() {
    return {"quorvel.stats.games_completed", "quorvel.stats.games_won", "quorvel.stats.win_percentage",
            "quorvel.stats.rounds_completed"};
}

void PlayerStatsManager::Awake() {
    // Keeps the first manager across scenes; a later one destroys its element and leaves
    // `instance` alone.
    if (instance && instance.Get() != this) {
        GetEngine().Destroy(GetElement());
        return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(GetElement());
}

namespace {
// The key of a counter, or null when the scene listed too few keys.
const std::string* KeyOf(const std::vector<std::string>& keys, Statistics statistic) {
    auto index = static_cast<size_t>(statistic);
    return index < keys.size() ? &keys[index] : nullptr;
}
}  // namespace

void PlayerStatsManager::SetStatistic(Statistics statistic, int32_t info) {
    // With no key for the statistic the value is dropped silently, and GetStatistic answers with
    // the caller's default.
    if (const std::string* key = KeyOf(statIPlayerPrefName, statistic)) GetEngine().Prefs().SetInt(*key, info);
}

void PlayerStatsManager::AddStatistic(Statistics statistic, int32_t addAmount) {
    engine::Log::Line("__AddStatistic: statistic = ", statistic);
    // Unsigned arithmetic: a counter at the top of the range wraps instead of overflowing.
    auto sum = static_cast<uint32_t>(GetStatistic(statistic, 0)) + static_cast<uint32_t>(addAmount);
    // Adding 1 to 2147483647 stores -2147483648.
    SetStatistic(statistic, static_cast<int32_t>(sum));
}

int32_t PlayerStatsManager::GetStatistic(Statistics statistic, int32_t defaultValue) {
    engine::Log::Line("__GetStatistic: statistic = ", statistic);
    const std::string* key = KeyOf(statIPlayerPrefName, statistic);
    return key ? GetEngine().Prefs().GetInt(*key, defaultValue) : defaultValue;
}

std::string PlayerStatsManager::GetWinPercentage() {
    // Worked out from the two counters; the stored WIN_PERCENTAGE entry is not consulted.
    return GetAverageStr(Statistics::GAME_WIN, Statistics::GAME_COMPLETE);
}

// Gives stat1 as a percentage of stat2: 3 and 8 make 0.375, then 37.5, shown as "37.5". Dividing
// as doubles means a zero stat2 yields infinity, not a trap, and the finite check below catches
// it.
std::string PlayerStatsManager::GetAverageStr(Statistics stat1, Statistics stat2) {
    int32_t s1 = GetStatistic(stat1, 0);
    int32_t s2 = GetStatistic(stat2, 0);
    if (s1 == 0 && s2 == 0) return "0.00";
    double avg = static_cast<double>(s1) / static_cast<double>(s2) * 100;
    {
        double quotient = static_cast<double>(GetStatistic(stat1, 0)) / static_cast<double>(GetStatistic(stat2, 0));
        engine::Log::Line("__GetAverageStr: GetStatistic(stat1) / GetStatistic(stat2) = ", quotient);
    }
    engine::Log::Line("__GetAverageStr: GetStatistic(stat1) = ", GetStatistic(stat1, 0));
    engine::Log::Line("__GetAverageStr: GetStatistic(stat2) = ", GetStatistic(stat2, 0));
    engine::Log::Line("__GetAverageStr: avg = ", avg);
    // Wins without games never come from the game flow; they read as nothing won.
    if (!std::isfinite(avg)) return "0.00";
    return FormatRoundedPercentage(avg);
}

// For Expert this is "quorvel.stats.expert.games_completed". Changing the level's setting word
// would therefore cut the player off from the counts already saved.
std::string PlayerStatsManager::LevelGamesKey(OpponentLevel level) {
    return "quorvel.stats." + std::string(ToSettingText(level)) + ".games_completed";
}

std::string PlayerStatsManager::LevelWinsKey(OpponentLevel level) {
    return "quorvel.stats." + std::string(ToSettingText(level)) + ".games_won";
}

// Touches only the per-level keys; the overall counters need their own AddStatistic calls. A win
// raises both the games and the wins of its level.
void PlayerStatsManager::BookLevelGame(OpponentLevel level, bool won) {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    // Unsigned arithmetic, as AddStatistic: the top of the range wraps.
    auto add = [&prefs](const std::string& key) {
        prefs.SetInt(key, static_cast<int32_t>(static_cast<uint32_t>(prefs.GetInt(key, 0)) + 1u));
    };
    add(LevelGamesKey(level));
    if (won) add(LevelWinsKey(level));
}

int32_t PlayerStatsManager::LevelGames(OpponentLevel level) {
    return GetEngine().Prefs().GetInt(LevelGamesKey(level), 0);
}

int32_t PlayerStatsManager::LevelWins(OpponentLevel level) {
    return GetEngine().Prefs().GetInt(LevelWinsKey(level), 0);
}

std::string PlayerStatsManager::LevelWinPercentage(OpponentLevel level) {
    const int32_t games = LevelGames(level);
    // Guards the division, and also covers a count that has wrapped below zero.
    if (games <= 0) return "0.00";
    return FormatRoundedPercentage(static_cast<double>(LevelWins(level)) / games * 100);
}

// Rounds to two decimals, then writes the shortest text that reads back as the same number, so
// trailing zeros vanish: 66.666... gives "66.67" and 50 gives "50", unlike the fixed "0.00" its
// callers return for no games.
std::string FormatRoundedPercentage(double value) {
    // nearbyint rounds half to even in the default rounding mode: 3.125 -> 3.12.
    double rounded = std::nearbyint(value * 100) / 100;
    // Negative zero compares equal to 0, so this assignment replaces it with the positive one.
    if (rounded == 0) rounded = 0;  // no "-0"
    // The shortest form of a double takes at most 24 characters, so 32 always suffice. to_chars
    // adds no terminator, hence the string is built up to res.ptr.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, rounded);
    return std::string(buf, res.ptr);
}

std::string PlayerStatsManager::RandomString(int32_t length) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string out;
    if (length <= 0) return out;
    out.reserve(static_cast<size_t>(length));
    engine::Random& random = engine::Engine::Current().GetRandom();
    // The bound of 36 covers the letters and digits and keeps the array's closing null character
    // out of the draw.
    for (int32_t i = 0; i < length; ++i) out.push_back(kAlphabet[random.Range(0, 36)]);
    return out;
}
