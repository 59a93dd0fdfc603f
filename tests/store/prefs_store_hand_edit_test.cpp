// SPDX-License-Identifier: GPL-3.0-or-later
// Rows edited by hand outside the game: whatever is in them, nothing crashes,
// they read as defaults, and the next write puts a proper value back.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "tests/store/store_test_support.h"

namespace {

using storetest::PrefsFilePath;
using storetest::RawDb;

// Puts rows into the data file through a raw SQLite connection, with types and ranges the store
// does not accept, and then opens the store on that file. The fixture lays down one ordinary row,
// the unreadable ones and a few at the edge of what is accepted. The tests read, overwrite or
// delete through the store, and some go back to the raw connection to see what type the file now
// holds. Where a test checks written results, the writing store is closed first, because closing
// is what commits them here.
struct EditedRow {
    const char* key;
    const char* sqlValue;  // an SQL literal, put in the file behind the store's back
};

// The number of rows here is part of the total in the log line that
// UnreadableValuesReadAsTheDefault expects, so adding a row changes that text. Keys are pasted
// between single quotes in SetUp and must not contain one.
const EditedRow kUnreadableRows[] = {
    {"real", "1.5"},
    {"whole real", "7.0"},
    {"blob", "x'00ff41'"},
    {"text blob", "CAST('abc' AS BLOB)"},
    {"null", "NULL"},
    {"above int32", "2147483648"},
    {"below int32", "-2147483649"},
    {"int64 max", "9223372036854775807"},
};

class PrefsStoreHandEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary store is destroyed at the end of this statement, which commits the row
        // before the raw connection opens the file.
        engine::OpenPrefsStore(dir_.Path())->SetInt("plain", 1);  // makes the file and table
        RawDb raw(PrefsFilePath(dir_.Path()));
        for (const auto& row : kUnreadableRows)
            ASSERT_EQ(raw.Exec(std::string("INSERT INTO prefs VALUES ('") + row.key + "', " +
                               row.sqlValue + ")"),
                      SQLITE_OK)
                << row.key;
        // The two integers are the last ones inside the int32 range. The third row has a blob as
        // its key, the bytes of "key".
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('int32 max', 2147483647), "
                           "('int32 min', -2147483648), (x'6b6579', 5)"),
                  SQLITE_OK);
    }

    engine::MemoryLogSink log_;
    engine::ScopedLogSink scopedLog_{&log_};
    storetest::TempDir dir_;
};

TEST_F(PrefsStoreHandEdit, UnreadableValuesReadAsTheDefault) {
    auto store = engine::OpenPrefsStore(dir_.Path());
    EXPECT_TRUE(log_.Errors().empty());
    for (const auto& row : kUnreadableRows) {
        // A default of -7 tells a refused value from a converted one: SQLite would turn NULL into
        // 0 and 7.0 into 7, and neither equals -7.
        EXPECT_EQ(store->GetInt(row.key, -7), -7) << row.key;
        EXPECT_EQ(store->GetString(row.key, "def"), "def") << row.key;
        EXPECT_FALSE(store->HasKey(row.key)) << row.key;
    }
    // A blob key cannot be reached by any text key, not even its own bytes.
    EXPECT_FALSE(store->HasKey("key"));
    EXPECT_EQ(store->GetInt("int32 max"), INT32_MAX);
    EXPECT_EQ(store->GetInt("int32 min"), INT32_MIN);
    EXPECT_EQ(store->GetInt("plain"), 1);
    // Nine is the eight rows of kUnreadableRows plus the row with the blob key. The line is not an
    // error, as Errors() was empty above.
    EXPECT_TRUE(log_.Contains(
        "PrefsStore: 9 stored values are not an integer or a text and read as defaults"));
}

TEST_F(PrefsStoreHandEdit, TheNextWriteRepairsTheRow) {
    {
        auto store = engine::OpenPrefsStore(dir_.Path());
        // Integers and texts alternate over the rows: "real" gets 42, "whole real" gets "fixed",
        // and so on. The checking loop below must start from the same value and flip in step.
        bool asText = false;
        for (const auto& row : kUnreadableRows) {
            if (asText)
                store->SetString(row.key, "fixed");
            else
                store->SetInt(row.key, 42);
            asText = !asText;
        }
        // This is the text key, so it gets a row of its own and must read back as 6, not as the 5
        // stored under the blob key.
        store->SetInt("key", 6);
    }
    auto reopened = engine::OpenPrefsStore(dir_.Path());
    RawDb raw(PrefsFilePath(dir_.Path()));
    bool asText = false;
    for (const auto& row : kUnreadableRows) {
        if (asText) {
            EXPECT_EQ(reopened->GetString(row.key), "fixed") << row.key;
            EXPECT_EQ(raw.TypeOf(row.key), "text") << row.key;
        } else {
            EXPECT_EQ(reopened->GetInt(row.key), 42) << row.key;
            EXPECT_EQ(raw.TypeOf(row.key), "integer") << row.key;
        }
        asText = !asText;
    }
    EXPECT_EQ(reopened->GetInt("key"), 6);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(PrefsStoreHandEdit, DeletingAnUnreadableRowRemovesItFromTheFile) {
    // HasKey() is false for this row, yet the delete must still reach the file and not be dropped
    // as a delete of nothing.
    engine::OpenPrefsStore(dir_.Path())->DeleteKey("blob");
    RawDb raw(PrefsFilePath(dir_.Path()));
    EXPECT_EQ(raw.TypeOf("blob"), "absent");
    EXPECT_EQ(raw.TypeOf("real"), "real");
}

TEST_F(PrefsStoreHandEdit, TextThatLooksLikeANumberStaysAText) {
    {
        RawDb raw(PrefsFilePath(dir_.Path()));
        // SQLite could convert both texts to integers, 15 and 3; the store must go by the stored
        // type instead.
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES ('digits', '15'), ('spaced', ' 3')"),
                  SQLITE_OK);
    }
    auto store = engine::OpenPrefsStore(dir_.Path());
    EXPECT_EQ(store->GetInt("digits", -1), -1);
    EXPECT_EQ(store->GetString("digits"), "15");
    EXPECT_EQ(store->GetInt("spaced", -1), -1);
}

}  // namespace
