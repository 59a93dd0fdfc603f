// SPDX-License-Identifier: GPL-3.0-or-later
// Where no file can be kept, the store says so once and keeps values in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "tests/store/store_test_support.h"

namespace {

// Gives the store opener directories it cannot use and one whose parents it has to build, then
// checks the captured log and the store that comes back. The failing cases pass that store to one
// shared helper, which writes, commits, reads and deletes through it. The log sink is installed
// before a test body runs, so lines written during the open are captured too.
class PrefsStoreFallback : public ::testing::Test {
protected:
    // Works even as root, which ignores permission bits: a regular file stands
    // where a directory is needed.
    std::string FileInTheWay() {
        const std::string blocker = dir_.Sub("somefile");
        storetest::WriteFile(blocker, "in the way");
        return blocker;
    }

    // Commit() has to return true although nothing reaches a disk, so its result does not tell a
    // caller that values will be lost; IsMemoryOnly() does.
    void ExpectWorkingMemoryStore(engine::PrefsStore& store) {
        EXPECT_TRUE(store.IsMemoryOnly());
        store.SetInt("won", 3);
        store.SetString("name", "Cy");
        EXPECT_TRUE(store.Commit());
        EXPECT_EQ(store.GetInt("won"), 3);
        EXPECT_EQ(store.GetString("name"), "Cy");
        store.DeleteKey("won");
        EXPECT_FALSE(store.HasKey("won"));
    }

    engine::MemoryLogSink log_;
    engine::ScopedLogSink scopedLog_{&log_};
    storetest::TempDir dir_;
};

TEST_F(PrefsStoreFallback, DirectoryThatCannotBeCreated) {
    const std::string blocker = FileInTheWay();
    // The blocker itself, then one and two levels below it. For the deepest target the parent
    // cannot be made either, yet the error must name the whole path that was asked for.
    const std::string targets[] = {blocker, blocker + "/sub", blocker + "/sub/deeper"};
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        log_.Clear();
        auto store = engine::OpenPrefsStore(target);
        ASSERT_EQ(log_.Errors().size(), 1u);
        const std::string error = log_.Errors()[0];
        EXPECT_NE(error.find("cannot create the data directory " + target), std::string::npos)
            << error;
        EXPECT_NE(error.find("memory"), std::string::npos) << error;
        ExpectWorkingMemoryStore(*store);
        // The failed open must leave the file in the way untouched, neither replaced nor emptied.
        EXPECT_EQ(storetest::ReadFile(blocker), "in the way");
    }
}

TEST_F(PrefsStoreFallback, DirectoryWhereTheFileShouldBe) {
    ASSERT_EQ(mkdir(storetest::PrefsFilePath(dir_.Path()).c_str(), 0700), 0);
    auto store = engine::OpenPrefsStore(dir_.Path());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("cannot use the data file"), std::string::npos)
        << log_.Errors()[0];
    ExpectWorkingMemoryStore(*store);
    // Not mistaken for a damaged file: nothing was moved.
    EXPECT_TRUE(storetest::FilesStartingWith(dir_.Path(), "prefs.sqlite3.damaged").empty());
}

TEST_F(PrefsStoreFallback, NoDirectoryGiven) {
    auto store = engine::OpenPrefsStore("");
    EXPECT_EQ(log_.Errors().size(), 1u);
    ExpectWorkingMemoryStore(*store);
}

TEST_F(PrefsStoreFallback, MissingParentsAreCreated) {
    // The doubled and the trailing slash must not count as directory names: the file is looked for
    // under a/b/c.
    const std::string nested = dir_.Sub("a/b//c/");
    auto store = engine::OpenPrefsStore(nested);
    EXPECT_TRUE(log_.Errors().empty());
    EXPECT_FALSE(store->IsMemoryOnly());
    store->SetInt("k", 1);
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(storetest::FileExists(dir_.Sub("a/b/c/prefs.sqlite3")));
    struct stat info{};
    ASSERT_EQ(stat(dir_.Sub("a/b").c_str(), &info), 0);
    // The mask drops the file type bits from st_mode. Checking a/b, not the last level, shows that
    // parents made along the way are private to the owner as well.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PrefsStoreFallback, MemoryStoreWritesNoLines) {
    auto store = engine::MakeMemoryPrefsStore();
    ExpectWorkingMemoryStore(*store);
    // Looks at entries rather than Errors(), so a line of any level fails the test.
    EXPECT_TRUE(log_.entries.empty());
}

}  // namespace
