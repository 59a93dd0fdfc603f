// SPDX-License-Identifier: GPL-3.0-or-later
// A game survives SIGKILL: the real executable plays one seeded game headless on a
// data directory and is killed at random moments, again and again; every restart
// continues the saved game (--continue). When it is finally let run, the game ends
// with the rows of the same deal played without a break, and the store books it as
// one game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

#include "common/player_stats_manager.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "gameplay/rules/round_state_text.h"
#include "gameplay/saved_game.h"
#include "tests/app/e2e_app.h"
#include "tests/app/sanitizer_build.h"
#include "tests/app/spawn_quiet.h"

using game::kSavedGameKey;
using game::kLastGameKey;

#ifndef QUORVEL_EXECUTABLE
#error "QUORVEL_EXECUTABLE must name the built quorvel program"
#endif

namespace {

constexpr int kKills = 30;
constexpr const char* kDeal = "321";

pid_t StartGame(const std::string& dir) {
    return e2e::SpawnQuiet(QUORVEL_EXECUTABLE, {"--headless", "--games", "1", "--seed", kDeal,
                                                "--continue", "--data-dir", dir});
}

struct Store {
    rules::RoundState lastGame;
    bool hasLastGame = false;
    bool hasSavedGame = false;
    int games = 0, rounds = 0, xp = 0;
    std::vector<std::string> errors;
};

Store ReadStore(const std::string& dir) {
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    engine::Engine engine(engine::OpenPrefsStore(dir));
    Store s;
    s.hasSavedGame = engine.Prefs().HasKey(kSavedGameKey);
    if (engine.Prefs().HasKey(kLastGameKey)) {
        rules::RoundTextResult read = rules::ReadRoundText(engine.Prefs().GetString(kLastGameKey));
        if (read.state) {
            s.lastGame = *read.state;
            s.hasLastGame = true;
        } else {
            s.errors.push_back("the last game does not read: " + read.error);
        }
    }
    const std::vector<std::string> keys = PlayerStatsManager::DefaultKeys();
    s.games = engine.Prefs().GetInt(keys[static_cast<std::size_t>(Statistics::GAME_COMPLETE)], 0);
    s.rounds = engine.Prefs().GetInt(keys[static_cast<std::size_t>(Statistics::ROUND_COMPLETE)], 0);
    auto& xp = engine.SceneRoot().CreateChild("Xp").AddComponent<XpSystem>();
    s.xp = xp.GetXp(xp.xpCountKey);
    for (const std::string& e : log.Errors()) s.errors.push_back(e);
    return s;
}

// Runs to the end; false when it did not exit by itself with 0.
bool RunToEnd(const std::string& dir) {
    const pid_t child = StartGame(dir);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// One sequence of kills on a fresh data directory, until the game has ended (by itself
// between two kills, or run to its end once `killsLeft` is used up). Returns the kills.
// Lives adapt to where the game is on this machine: a kill before the game began
// makes the next life longer, one after it ended shorter; each life has a random part.
struct Lives {
    long wholeUs = 0;
    long baseUs = 0;
    std::mt19937 rng;
    long Next() {
        std::uniform_int_distribution<long> jitter(0, wholeUs / 8);
        return baseUs + jitter(rng);
    }
    void TooEarly() { baseUs = std::min(wholeUs, baseUs + wholeUs / 16); }
    void TooLate() { baseUs = std::max(0L, baseUs - wholeUs / 8); }
};

int KillUntilTheGameEnds(const Store& expected, Lives& lives, int killsLeft, int& killedMidGame) {
    e2e::TempDir dir;
    int kills = 0;
    while (kills < killsLeft) {
        const pid_t child = StartGame(dir.Path());
        EXPECT_GT(child, 0);
        if (child <= 0) return kills;
        std::this_thread::sleep_for(std::chrono::microseconds(lives.Next()));
        kill(child, SIGKILL);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        ++kills;
        const Store now = ReadStore(dir.Path());
        EXPECT_EQ(now.errors, std::vector<std::string>{}) << "kill " << kills;
        if (now.hasLastGame) {  // the game ended before this kill
            lives.TooLate();
            break;
        }
        if (now.hasSavedGame)
            ++killedMidGame;
        else
            lives.TooEarly();
    }
    if (!ReadStore(dir.Path()).hasLastGame) {
        EXPECT_TRUE(RunToEnd(dir.Path()));
    }
    const Store after = ReadStore(dir.Path());
    EXPECT_TRUE(after.hasLastGame);
    EXPECT_EQ(after.lastGame.rows, expected.lastGame.rows) << "after " << kills << " kills";
    EXPECT_EQ(after.lastGame.dealNumber, expected.lastGame.dealNumber);
    EXPECT_EQ(after.games, 1) << "one game booked however often it was continued";
    EXPECT_EQ(after.rounds, 6);
    EXPECT_EQ(after.xp, expected.xp);
    EXPECT_FALSE(after.hasSavedGame);
    return kills;
}

TEST(HeadlessResumeKill, AGameKilledAtRandomMomentsEndsAsTheUnbrokenOne) {
    e2e::TempDir unbroken;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunToEnd(unbroken.Path()));
    const auto wholeUs = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    const Store expected = ReadStore(unbroken.Path());
    ASSERT_TRUE(expected.hasLastGame);
    ASSERT_EQ(expected.lastGame.rows.size(), 6u);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    Lives lives{static_cast<long>(wholeUs), static_cast<long>(wholeUs / 2), std::mt19937(seed)};
    int kills = 0, killedMidGame = 0, sequences = 0;
    while (kills < kKills && !HasFailure()) {
        kills += KillUntilTheGameEnds(expected, lives, kKills - kills, killedMidGame);
        ++sequences;
    }
    RecordProperty("sequences", sequences);
    RecordProperty("killed_mid_game", killedMidGame);
    EXPECT_GE(killedMidGame, kKills / 4) << "many kills should fall inside the game";
}

}  // namespace
