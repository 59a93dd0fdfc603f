// SPDX-License-Identifier: GPL-3.0-or-later
// The store survives the app being killed at any moment. The real executable plays
// headless games on one data directory and is killed with SIGKILL at random times,
// over and over; after every kill the store opens cleanly and its figures agree with
// each other as whole games would leave them: a game's counters and its XP are
// written in one frame's transaction, so a kill never books half a game.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "common/player_stats_manager.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "tests/app/e2e_app.h"
#include "tests/app/sanitizer_build.h"
#include "tests/app/spawn_quiet.h"

#ifndef QUORVEL_EXECUTABLE
#error "QUORVEL_EXECUTABLE must name the built quorvel program"
#endif

namespace {

// The sanitizer build starts and plays about ten times slower: fewer, longer lives.
constexpr int kKills = e2e::kSanitizerBuild ? 10 : 50;
constexpr int kMinLifeMs = e2e::kSanitizerBuild ? 300 : 5;
constexpr int kMaxLifeMs = e2e::kSanitizerBuild ? 1500 : 300;

struct Figures {
    int games = 0, wins = 0, rounds = 0, xp = 0;
};

// Starts `quorvel --headless --games 1000` on `dir`; its output goes nowhere.
pid_t StartGames(const std::string& dir, uint64_t seed) {
    return e2e::SpawnQuiet(QUORVEL_EXECUTABLE, {"--headless", "--games", "1000", "--seed",
                                                std::to_string(seed), "--data-dir", dir});
}

// Opens the store as the app would and reads the figures the way the lobby does.
Figures ReadFigures(const std::string& dir, std::vector<std::string>& errors) {
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    std::unique_ptr<engine::PrefsStore> store = engine::OpenPrefsStore(dir);
    if (store->IsMemoryOnly()) errors.emplace_back("the store fell back to memory");
    engine::Engine engine(std::move(store));
    const std::vector<std::string> keys = PlayerStatsManager::DefaultKeys();
    const auto stat = [&](Statistics s) {
        return engine.Prefs().GetInt(keys[static_cast<std::size_t>(s)], 0);
    };
    Figures f;
    f.games = stat(Statistics::GAME_COMPLETE);
    f.wins = stat(Statistics::GAME_WIN);
    f.rounds = stat(Statistics::ROUND_COMPLETE);
    auto& xp = engine.SceneRoot().CreateChild("Xp").AddComponent<XpSystem>();
    f.xp = xp.GetXp(xp.xpCountKey);
    for (const std::string& e : log.Errors()) errors.push_back(e);
    return f;
}

TEST(HeadlessKill, EveryKillLeavesWholeGamesInTheStore) {
    e2e::TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> lifeMs(kMinLifeMs, kMaxLifeMs);

    Figures last;
    int killsThatBookedGames = 0;
    for (int k = 1; k <= kKills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        const int life = lifeMs(rng);
        const pid_t child = StartGames(dir.Path(), rng());
        ASSERT_GT(child, 0) << "fork failed";
        std::this_thread::sleep_for(std::chrono::milliseconds(life));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the games ended by themselves after " << life << " ms, status " << status;

        std::vector<std::string> errors;
        const Figures f = ReadFigures(dir.Path(), errors);
        ASSERT_EQ(errors, std::vector<std::string>{}) << "after " << life << " ms";
        SCOPED_TRACE("C " + std::to_string(f.games) + ", W " + std::to_string(f.wins) + ", R " +
                     std::to_string(f.rounds) + ", X " + std::to_string(f.xp));
        // What was committed stays committed.
        EXPECT_GE(f.games, last.games);
        EXPECT_GE(f.rounds, last.rounds);
        EXPECT_GE(f.xp, last.xp);
        // Whole games: a win is a completed game; each game books six rounds, and a
        // killed run leaves at most five rounds of a game it did not finish.
        EXPECT_LE(f.wins, f.games);
        EXPECT_GE(f.rounds, 6 * f.games);
        EXPECT_LE(f.rounds, 6 * f.games + 5 * k);
        // XP per game: 1 for a loss, 3 for a draw, 4 for a win. So with L losses and D
        // draws, X - C - 3W = 2D and 3C + W - X = 2L.
        EXPECT_LE(f.games + 3 * f.wins, f.xp);
        EXPECT_LE(f.xp, 3 * f.games + f.wins);
        EXPECT_EQ((f.xp - f.games - 3 * f.wins) % 2, 0);
        if (f.games > last.games) ++killsThatBookedGames;
        last = f;
        if (HasFatalFailure() || HasFailure()) break;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/prefs.sqlite3"));
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos)
            << entry.path();
    RecordProperty("games_booked", last.games);
    RecordProperty("rounds_booked", last.rounds);
    RecordProperty("xp", last.xp);
    // Guards against runs killed before they ever finished a game.
    EXPECT_GE(killsThatBookedGames, kKills / 3);
}

}  // namespace
