// SPDX-License-Identifier: GPL-3.0-or-later
// When writes reach the file: only at Commit() (or on close), in one transaction,
// and kept for the next commit when one fails.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/store/prefs_store.h"
#include "tests/store/store_test_support.h"

namespace {

using storetest::PrefsFilePath;
using storetest::RawDb;

class PrefsStoreCommit : public ::testing::Test {
protected:
    engine::MemoryLogSink log_;
    engine::ScopedLogSink scopedLog_{&log_};
    storetest::TempDir dir_;
};

TEST_F(PrefsStoreCommit, WritesReachTheFileOnlyAtCommit) {
    auto store = engine::OpenPrefsStore(dir_.Path());
    RawDb raw(PrefsFilePath(dir_.Path()));
    store->SetInt("games", 3);
    store->SetString("name", "Ann");
    EXPECT_EQ(store->GetInt("games"), 3);  // served from memory at once
    EXPECT_EQ(raw.TypeOf("games"), "absent");
    EXPECT_EQ(raw.TypeOf("name"), "absent");

    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(raw.TypeOf("games"), "integer");
    EXPECT_EQ(raw.TypeOf("name"), "text");
    EXPECT_EQ(raw.Column("SELECT value FROM prefs WHERE key = 'games'"),
              std::vector<std::string>{"3"});

    store->DeleteKey("games");
    EXPECT_EQ(raw.TypeOf("games"), "integer");
    ASSERT_TRUE(store->Commit());
    EXPECT_EQ(raw.TypeOf("games"), "absent");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(PrefsStoreCommit, TheFileIsInWalMode) {
    engine::OpenPrefsStore(dir_.Path())->SetInt("k", 1);
    RawDb raw(PrefsFilePath(dir_.Path()));
    EXPECT_EQ(raw.Column("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(PrefsStoreCommit, ClosingCommitsPendingWrites) {
    {
        auto store = engine::OpenPrefsStore(dir_.Path());
        store->SetInt("won", 5);
        store->SetString("name", "Bo");
    }
    auto reopened = engine::OpenPrefsStore(dir_.Path());
    EXPECT_EQ(reopened->GetInt("won"), 5);
    EXPECT_EQ(reopened->GetString("name"), "Bo");
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(PrefsStoreCommit, BusyFileKeepsWritesAndRetriesAtTheNextCommit) {
    auto store = engine::OpenPrefsStore(dir_.Path());
    RawDb other(PrefsFilePath(dir_.Path()));
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the lock

    store->SetInt("a", 1);
    store->SetString("b", "text");
    EXPECT_FALSE(store->Commit());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("commit failed"), std::string::npos) << log_.Errors()[0];
    store->SetInt("a", 2);  // written while the earlier writes still wait
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(log_.Errors().size(), 1u) << "one error line per failing spell, not per frame";
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(store->SaveProblem(), "") << "a moment's lock is a wait, not progress lost";

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(log_.Contains("PrefsStore: commit succeeded after 2 failed attempts"));
    EXPECT_EQ(other.Column("SELECT value FROM prefs WHERE key = 'a'"),
              std::vector<std::string>{"2"});
    EXPECT_EQ(other.TypeOf("b"), "text");

    // A later failure is a new spell and is reported again.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->SetInt("c", 1);
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(log_.Errors().size(), 2u);
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_TRUE(store->Commit());
}

TEST_F(PrefsStoreCommit, WritesThatCannotBeSavedOnCloseAreReported) {
    // The close waits for the lock on the wall clock; this one passes the wait at once.
    engine::ManualClock clock;
    engine::ScopedWallClock scopedClock(clock);
    auto store = engine::OpenPrefsStore(dir_.Path());
    RawDb other(PrefsFilePath(dir_.Path()));
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    store->SetInt("a", 1);
    store->SetInt("b", 1);
    store.reset();
    // It gave up only after waiting its second for the other process at each try:
    // the write, then the checkpoint that would have made room for a second write.
    EXPECT_GE(clock.Now(), 2.0);
    EXPECT_LT(clock.Now(), 2.1);
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("2 changes could not be saved on close"), std::string::npos)
        << log_.Errors()[0];
    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    EXPECT_EQ(other.TypeOf("a"), "absent");
}

// A file-size limit makes the disk "full" for one process; the child runs the
// store against it and reports by exit code which step went wrong (0: none).
int FullDiskChild(const std::string& dir) {
    engine::MemoryLogSink log;
    engine::ScopedLogSink scoped(&log);
    std::signal(SIGXFSZ, SIG_IGN);  // turn the limit into a failed write instead of a kill
    auto store = engine::OpenPrefsStore(dir);
    store->SetInt("small", 1);
    if (!store->Commit()) return 10;

    const long limit = storetest::FileSize(storetest::PrefsFilePath(dir) + "-wal") + 8192;
    rlimit tight{static_cast<rlim_t>(limit), RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &tight) != 0) return 11;
    store->SetString("big", std::string(256 * 1024, 'b'));
    store->SetInt("small", 2);
    if (store->Commit()) return 12;
    if (log.Errors().size() != 1) return 13;
    if (store->Commit()) return 14;  // still full
    if (store->SaveProblem().find("saving failed") != 0) return 18;  // the person is to be told

    rlimit open{RLIM_INFINITY, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &open) != 0) return 15;
    if (!store->Commit()) return 16;
    if (!store->SaveProblem().empty()) return 19;
    store.reset();
    return log.Errors().size() == 1 ? 0 : 17;
}

TEST_F(PrefsStoreCommit, FullDiskKeepsWritesUntilThereIsRoomAgain) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) _exit(FullDiskChild(dir_.Path()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child died by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0) << "step that failed, see FullDiskChild";

    RawDb raw(PrefsFilePath(dir_.Path()));
    EXPECT_EQ(raw.Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(raw.Column("SELECT length(value) FROM prefs WHERE key = 'big'"),
              std::vector<std::string>{"262144"});
    EXPECT_EQ(raw.Column("SELECT value FROM prefs WHERE key = 'small'"),
              std::vector<std::string>{"2"});
}

}  // namespace
