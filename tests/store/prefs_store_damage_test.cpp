// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged data file is moved aside with an error line, and a fresh store takes
// its place with every row that could still be read from it; the rest read as
// defaults and the game goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "tests/store/store_test_support.h"

namespace {

using storetest::FilesStartingWith;
using storetest::FileSize;
using storetest::PrefsFilePath;
using storetest::RawDb;

constexpr const char* kSecret = "secret-value-4711";

class PrefsStoreDamage : public ::testing::Test {
protected:
    std::string File() const { return PrefsFilePath(dir_.Path()); }

    // A real store file of many pages, closed (its WAL checkpointed away): texts, an
    // integer, and a text of digits that must stay a text.
    void MakeStoreFile() {
        auto store = engine::OpenPrefsStore(dir_.Path());
        for (int i = 0; i < kRows; ++i) store->SetString(Key(i), Value(i));
        store->SetInt("won", 9);
        store->SetString("digits", "12");
    }
    static constexpr int kRows = 400;
    static std::string Key(int i) { return "key" + std::to_string(i); }
    static std::string Value(int i) { return std::string(200, 'v') + kSecret + std::to_string(i); }

    // The rows the fresh store holds, each checked against what MakeStoreFile wrote.
    size_t CountSalvagedRows(const engine::PrefsStore& store) {
        size_t found = 0;
        for (int i = 0; i < kRows; ++i) {
            if (!store.HasKey(Key(i))) continue;
            ++found;
            EXPECT_EQ(store.GetString(Key(i)), Value(i)) << Key(i);
        }
        if (store.HasKey("won")) {
            ++found;
            EXPECT_EQ(store.GetInt("won", -1), 9) << "an integer stays an integer";
        }
        if (store.HasKey("digits")) {
            ++found;
            EXPECT_EQ(store.GetString("digits"), "12");
            EXPECT_EQ(store.GetInt("digits", -1), -1) << "a text stays a text";
        }
        return found;
    }

    static long SavedCount(const std::string& error) {
        std::smatch match;
        if (!std::regex_search(error, match, std::regex(R"(saved (\d+) of its rows)"))) return -1;
        return std::stol(match[1]);
    }

    std::vector<std::string> AsideFiles() const {
        return FilesStartingWith(dir_.Path(), "prefs.sqlite3.damaged-");
    }

    // Opens the store and checks everything a damaged file must lead to; returns how
    // many rows were saved from it.
    size_t ExpectMovedAsideAndFresh(const std::string& what) {
        SCOPED_TRACE(what);
        auto store = engine::OpenPrefsStore(dir_.Path());
        EXPECT_EQ(log_.Errors().size(), 1u);
        if (log_.Errors().size() != 1u) return 0;
        const std::string error = log_.Errors()[0];
        EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
        EXPECT_EQ(error.find(kSecret), std::string::npos) << "no stored value in the log";
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        const size_t saved = CountSalvagedRows(*store);
        EXPECT_EQ(SavedCount(error), static_cast<long>(saved)) << error;

        const auto aside = AsideFiles();
        EXPECT_EQ(aside.size(), 1u) << "reading the copy leaves no companions beside it";
        if (aside.size() != 1u) return saved;
        EXPECT_TRUE(std::regex_match(aside[0],
                                     std::regex(R"(prefs\.sqlite3\.damaged-\d{8}-\d{6})")))
            << aside[0];
        EXPECT_NE(error.find(dir_.Sub(aside[0])), std::string::npos) << error;
        EXPECT_EQ(FileSize(dir_.Sub(aside[0])), damagedSize_) << "the damaged bytes are kept";

        EXPECT_FALSE(store->IsMemoryOnly());
        store->SetInt("won", 1);
        store->SetString("name", "after");
        store.reset();

        log_.Clear();
        auto reopened = engine::OpenPrefsStore(dir_.Path());
        EXPECT_TRUE(log_.Errors().empty());
        EXPECT_EQ(reopened->GetInt("won"), 1);
        EXPECT_EQ(reopened->GetString("name"), "after");
        EXPECT_EQ(AsideFiles().size(), 1u);
        return saved;
    }

    engine::MemoryLogSink log_;
    engine::ScopedLogSink scopedLog_{&log_};
    storetest::TempDir dir_;
    long damagedSize_ = -1;
};

TEST_F(PrefsStoreDamage, GarbageBytesAreNotADatabase) {
    const struct { const char* name; std::string bytes; } cases[] = {
        {"short text", "hello"},
        {"a page of noise", std::string(4096, '\x5a')},
        {"json", R"({"ClientName": "You", "won": 3})"},
        {"header then noise", std::string("SQLite format 3\0", 16) + std::string(2000, '\xff')},
    };
    for (const auto& c : cases) {
        storetest::WriteFile(File(), c.bytes);
        damagedSize_ = static_cast<long>(c.bytes.size());
        log_.Clear();
        EXPECT_EQ(ExpectMovedAsideAndFresh(c.name), 0u);
        for (const auto& name : AsideFiles()) unlink(dir_.Sub(name).c_str());
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((File() + suffix).c_str());
    }
}

TEST_F(PrefsStoreDamage, TruncatedDatabaseFile) {
    MakeStoreFile();
    const long size = FileSize(File());
    ASSERT_GT(size, 20 * 4096);
    ASSERT_EQ(truncate(File().c_str(), size / 2), 0);
    damagedSize_ = size / 2;
    const size_t saved = ExpectMovedAsideAndFresh("truncated");
    RecordProperty("rows_saved", static_cast<int>(saved));
    // Both ends of the key order lie in pages that are still there.
    EXPECT_GT(saved, 0u);
    EXPECT_LT(saved, static_cast<size_t>(kRows + 2)) << "half the pages are gone";
}

TEST_F(PrefsStoreDamage, TruncatedPastItsHeaderKeepsWhatIsReadable) {
    // Cut at several places past the first page: the file still says it is a database.
    for (const long keep : {2L, 5L, 12L}) {
        SCOPED_TRACE("pages kept " + std::to_string(keep));
        MakeStoreFile();
        ASSERT_GT(FileSize(File()), (keep + 2) * 4096);
        // What is still readable: every entry on the pages that are kept (in this
        // table's b-tree the inner pages hold entries too).
        std::vector<std::string> onKeptPages;
        {
            RawDb raw(File());
            onKeptPages = raw.Column("SELECT sum(ncell) FROM dbstat WHERE name = 'prefs' AND pageno <= " +
                                     std::to_string(keep));
        }
        ASSERT_EQ(onKeptPages.size(), 1u);
        ASSERT_EQ(truncate(File().c_str(), keep * 4096), 0);
        damagedSize_ = keep * 4096;
        log_.Clear();
        const size_t saved = ExpectMovedAsideAndFresh("truncated");
        EXPECT_EQ(std::to_string(saved), onKeptPages[0]) << "every row on a page that is left";
        if (keep >= 5) EXPECT_GT(saved, 0u);
        for (const auto& name : AsideFiles()) unlink(dir_.Sub(name).c_str());
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((File() + suffix).c_str());
    }
}

TEST_F(PrefsStoreDamage, OverwrittenPagesFailTheCheck) {
    MakeStoreFile();
    // Noise over a few pages in the middle: still a database by its header, but its
    // tree no longer holds together.
    damagedSize_ = FileSize(File());
    FILE* f = std::fopen(File().c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, 8 * 4096, SEEK_SET);
    const std::string noise(3 * 4096, '\x33');
    std::fwrite(noise.data(), 1, noise.size(), f);
    std::fclose(f);
    EXPECT_GT(ExpectMovedAsideAndFresh("overwritten pages"), 0u);
}

TEST_F(PrefsStoreDamage, TableOfAnotherShape) {
    const char* schemas[] = {
        "CREATE TABLE prefs (name TEXT, data BLOB)",
        "CREATE TABLE prefs (key TEXT, value)",  // no key constraint: writes cannot replace
        "CREATE TABLE other (key, value); CREATE VIEW prefs AS SELECT * FROM other",
    };
    for (const char* schema : schemas) {
        log_.Clear();
        {
            RawDb raw(File());
            ASSERT_EQ(raw.Exec(schema), SQLITE_OK) << schema;
        }
        damagedSize_ = FileSize(File());
        EXPECT_EQ(ExpectMovedAsideAndFresh(schema), 0u);
        for (const auto& name : AsideFiles()) unlink(dir_.Sub(name).c_str());
        for (const char* suffix : {"", "-wal", "-shm"}) unlink((File() + suffix).c_str());
    }
}

TEST_F(PrefsStoreDamage, CompanionFilesMoveWithIt) {
    storetest::WriteFile(File(), "not a database");
    storetest::WriteFile(File() + "-wal", "stale wal");
    storetest::WriteFile(File() + "-shm", "stale shm");
    auto store = engine::OpenPrefsStore(dir_.Path());
    const auto aside = FilesStartingWith(dir_.Path(), "prefs.sqlite3.damaged-");
    ASSERT_EQ(aside.size(), 3u);
    EXPECT_EQ(aside[1], aside[0] + "-shm");
    EXPECT_EQ(aside[2], aside[0] + "-wal");
    EXPECT_EQ(FileSize(dir_.Sub(aside[2])), 9);
    store->SetInt("k", 1);
    EXPECT_TRUE(store->Commit());
    const std::string wal = storetest::ReadFile(File() + "-wal");
    ASSERT_GE(wal.size(), 4u);
    EXPECT_EQ(wal.substr(0, 3), std::string("\x37\x7f\x06")) << "a WAL of the fresh file";
}

TEST_F(PrefsStoreDamage, DamagedTwiceInOneSecondKeepsBoth) {
    for (int round = 0; round < 2; ++round) {
        storetest::WriteFile(File(), "garbage " + std::to_string(round));
        engine::OpenPrefsStore(dir_.Path());
    }
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(FileSize(dir_.Sub(aside[0])), 9);
    EXPECT_EQ(FileSize(dir_.Sub(aside[1])), 9);
    EXPECT_EQ(log_.Errors().size(), 2u);
}

TEST_F(PrefsStoreDamage, EmptyFileIsAnEmptyStoreNotDamage) {
    storetest::WriteFile(File(), "");
    auto store = engine::OpenPrefsStore(dir_.Path());
    EXPECT_TRUE(log_.Errors().empty());
    EXPECT_TRUE(AsideFiles().empty());
    store->SetInt("k", 4);
    store.reset();
    EXPECT_EQ(engine::OpenPrefsStore(dir_.Path())->GetInt("k"), 4);
}

}  // namespace
