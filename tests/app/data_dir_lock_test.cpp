// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the game at a time on a data directory: each copy holds the whole store
// in memory and writes its own view back, so a second one would overwrite the first
// one's progress. Real processes: the second copy is refused with one line, and a
// holder killed with SIGKILL never blocks the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "common/player_stats_manager.h"
#include "engine/store/directory_lock.h"
#include "engine/store/prefs_store.h"
#include "tests/app/e2e_app.h"
#include "tests/app/quorvel_process.h"

namespace {

int GamesCompleted(const std::string& dir) {
    auto store = engine::OpenPrefsStore(dir);
    const auto keys = PlayerStatsManager::DefaultKeys();
    return store->GetInt(keys[static_cast<size_t>(Statistics::GAME_COMPLETE)], 0);
}

// Waits until the process `pid` has written itself into the lock file.
bool WaitUntilHolding(const std::string& dir, pid_t pid) {
    const std::string expected = std::to_string(pid) + "\n";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (e2e::ReadWholeFile(dir + "/" + engine::DirectoryLock::kFileName) == expected) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(DataDirectoryLock, ASecondCopyIsRefusedAndAKilledHolderBlocksNothing) {
    e2e::TempDir scratch;
    const std::string dir = scratch.Path() + "/data";
    const std::string firstOut = scratch.Path() + "/first.out", firstErr = scratch.Path() + "/first.err";
    const pid_t first = e2e::StartQuorvel(
        {"--headless", "--games", "1000000", "--seed", "5", "--data-dir", dir}, firstOut, firstErr);
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitUntilHolding(dir, first)) << e2e::ReadWholeFile(firstErr);

    const e2e::ProcessOutput second =
        e2e::RunQuorvel({"--headless", "--games", "3", "--data-dir", dir}, scratch.Path());
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.out, "") << "no game was played";
    EXPECT_EQ(second.err, "quorvel: the data directory " + dir +
                              " is in use by another copy of quorvel (process " +
                              std::to_string(first) + ")\n");

    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the first copy ended by itself: " << e2e::ReadWholeFile(firstErr);

    const int before = GamesCompleted(dir);
    const e2e::ProcessOutput third =
        e2e::RunQuorvel({"--headless", "--games", "3", "--seed", "6", "--data-dir", dir}, scratch.Path());
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.err, "");
    EXPECT_EQ(GamesCompleted(dir), before + 3) << "the games of the third copy are all kept";
}

TEST(DataDirectoryLock, TwoCopiesStartedTogetherLoseNoGame) {
    e2e::TempDir scratch;
    const std::string dir = scratch.Path() + "/data";
    const std::vector<std::string> args{"--headless", "--games", "40", "--data-dir", dir};
    const std::string out[2] = {scratch.Path() + "/a.out", scratch.Path() + "/b.out"};
    const std::string err[2] = {scratch.Path() + "/a.err", scratch.Path() + "/b.err"};
    const pid_t a = e2e::StartQuorvel(args, out[0], err[0]);
    const pid_t b = e2e::StartQuorvel(args, out[1], err[1]);
    const e2e::ProcessOutput runs[2] = {e2e::WaitForQuorvel(a, out[0], err[0]),
                                        e2e::WaitForQuorvel(b, out[1], err[1])};
    // Either both ran one after the other, or one was refused; never a lost game.
    int played = 0;
    for (const e2e::ProcessOutput& run : runs) {
        if (run.status == 0) {
            played += 40;
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.err.find("is in use by another copy of quorvel"), std::string::npos) << run.err;
        }
    }
    EXPECT_GE(played, 40);
    EXPECT_EQ(GamesCompleted(dir), played);
}

}  // namespace
