// SPDX-License-Identifier: GPL-3.0-or-later
// A process killed at any moment loses at most its uncommitted writes, and leaves
// a file that opens cleanly. A child commits a counter in a loop, telling the
// parent each value once its commit returned; the parent kills it at a random time
// and checks what the file holds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "tests/store/store_test_support.h"

namespace {

constexpr int kRounds = 20;
// Each frame also writes this many texts that must always match the counter, so a
// frame that reached the file only in part would show.
constexpr int kMirrorKeys = 40;

std::string MirrorKey(int i) { return "mirror " + std::to_string(i); }

[[noreturn]] void CommitLoop(const std::string& dir, int reportFd) {
    auto store = engine::OpenPrefsStore(dir);
    int32_t counter = store->GetInt("counter");
    // Ends by itself should the parent never kill it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        ++counter;
        store->SetInt("counter", counter);
        const std::string text = std::to_string(counter);
        for (int i = 0; i < kMirrorKeys; ++i) store->SetString(MirrorKey(i), text);
        if (store->Commit() && write(reportFd, &counter, sizeof counter) != sizeof counter)
            _exit(3);
    }
    _exit(2);
}

struct RoundResult {
    bool reported = false;
    int32_t lastCommitted = 0;
};

RoundResult RunAndKill(const std::string& dir, std::chrono::microseconds lifetime) {
    int fds[2];
    RoundResult result;
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        CommitLoop(dir, fds[1]);
    }
    close(fds[1]);
    if (child < 0) {
        ADD_FAILURE() << "fork failed";
        close(fds[0]);
        return result;
    }
    std::this_thread::sleep_for(lifetime);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended before it was killed, status " << status;
    // Writes of 4 bytes to a pipe are atomic, so every read is one whole counter.
    int32_t counter;
    while (read(fds[0], &counter, sizeof counter) == sizeof counter) {
        result.reported = true;
        result.lastCommitted = counter;
    }
    close(fds[0]);
    return result;
}

TEST(PrefsStoreKill, OnlyCommittedWritesSurviveAndTheFileAlwaysOpens) {
    storetest::TempDir dir;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> lifetimeUs(0, 40000);

    int32_t found = 0;  // the counter in the file after the previous round
    int roundsWithCommits = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const RoundResult result = RunAndKill(dir.Path(), std::chrono::microseconds(lifetimeUs(random)));
        if (result.reported) ++roundsWithCommits;
        {
            storetest::RawDb raw(storetest::PrefsFilePath(dir.Path()));
            ASSERT_EQ(raw.Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        }
        engine::MemoryLogSink log;
        engine::ScopedLogSink scoped(&log);
        auto store = engine::OpenPrefsStore(dir.Path());
        ASSERT_TRUE(log.Errors().empty()) << log.Errors()[0];
        ASSERT_FALSE(store->IsMemoryOnly());

        const int32_t value = store->GetInt("counter");
        // Everything reported is in the file; at most the one frame the child
        // committed but was killed before reporting is there besides.
        const int32_t floor = result.reported ? result.lastCommitted : found;
        EXPECT_GE(value, floor);
        EXPECT_LE(value, floor + 1);
        for (int i = 0; i < kMirrorKeys; ++i)
            ASSERT_EQ(store->GetString(MirrorKey(i), "absent"),
                      value == 0 ? "absent" : std::to_string(value))
                << MirrorKey(i);
        found = value;
    }
    EXPECT_TRUE(storetest::FilesStartingWith(dir.Path(), "prefs.sqlite3.damaged").empty());
    // Guards against a run whose child never got as far as a commit.
    EXPECT_GE(roundsWithCommits, kRounds / 2);
}

}  // namespace
