// SPDX-License-Identifier: GPL-3.0-or-later
// The value rules every PrefsStore keeps, checked on the memory store and on the
// file store (there also after a reopen, so the file keeps them too).
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "tests/store/store_test_support.h"

namespace {

using engine::PrefsStore;

// Runs one set of value rules against both kinds of store, with the kind as the test parameter.
// The fixture opens a store before each test; the test writes through it and then checks what it
// reads, often twice: from the live store, where writes may still be pending, and from the store
// after a commit, close and reopen. For the memory store the reopen step hands back the same
// object, so the same test body serves both kinds.
enum class StoreKind { Memory, File };

class PrefsStoreValues : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override { store_ = Open(); }

    std::unique_ptr<PrefsStore> Open() {
        if (GetParam() == StoreKind::Memory) return engine::MakeMemoryPrefsStore();
        return engine::OpenPrefsStore(dir_.Path());
    }

    // The same store seen again: for the file store, committed, closed and reopened.
    PrefsStore& Reopened() {
        // Replaces store_ for the file kind, so references taken before the call dangle
        // afterwards; use the returned one or store_.
        if (GetParam() == StoreKind::File) {
            EXPECT_TRUE(store_->Commit());
            // The old store has to be closed first. Assigning alone would run Open() before the
            // old store is destroyed, leaving two stores on one file for a moment.
            store_.reset();
            store_ = Open();
        }
        return *store_;
    }

    // Runs `check` on the store as it is, then on the store reopened.
    template <typename Check>
    void NowAndReopened(Check check) {
        check(*store_);
        check(Reopened());
    }

    engine::MemoryLogSink log_;
    engine::ScopedLogSink scopedLog_{&log_};
    storetest::TempDir dir_;
    // Declared last so that it is destroyed first: closing a file store may still commit and log,
    // which needs the directory and the log sink above.
    std::unique_ptr<PrefsStore> store_;
};

TEST_P(PrefsStoreValues, KindOfStore) {
    EXPECT_EQ(store_->IsMemoryOnly(), GetParam() == StoreKind::Memory);
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_P(PrefsStoreValues, IntegersRoundTrip) {
    const struct { const char* key; int32_t value; } cases[] = {
        {"zero", 0}, {"one", 1}, {"minus", -1}, {"max", INT32_MAX}, {"min", INT32_MIN},
        {"ClientAvatarIndex", 2},
    };
    for (const auto& c : cases) store_->SetInt(c.key, c.value);
    NowAndReopened([&](PrefsStore& s) {
        for (const auto& c : cases) {
            EXPECT_TRUE(s.HasKey(c.key)) << c.key;
            // The default 12345 is none of the stored values, so a stored 0 cannot be confused
            // with an absent key.
            EXPECT_EQ(s.GetInt(c.key, 12345), c.value) << c.key;
        }
    });
}

TEST_P(PrefsStoreValues, TextsRoundTrip) {
    // The explicit length keeps all three bytes; built from the literal alone, the string would
    // end at the NUL and hold just "a".
    const std::string withNul("a\0b", 3);
    const struct { std::string key, value; } cases[] = {
        {"empty", ""},
        {"plain", "You"},
        {"utf8", "Zoë 名前 🃏"},
        {"spaces", "  leading and trailing  "},
        {"sqlish", "x'); DROP TABLE prefs; --"},
        {"nul", withNul},
        {"long", std::string(100000, 'q')},
    };
    for (const auto& c : cases) store_->SetString(c.key, c.value);
    NowAndReopened([&](PrefsStore& s) {
        for (const auto& c : cases) {
            EXPECT_TRUE(s.HasKey(c.key)) << c.key;
            // For the key "empty" this shows that an empty text is a stored value and does not
            // fall back to the default.
            EXPECT_EQ(s.GetString(c.key, "default"), c.value) << c.key;
        }
    });
}

TEST_P(PrefsStoreValues, KeysAreTakenLiterally) {
    // Keys that would change the meaning of SQL built from text, and keys that differ
    // only in case or a trailing space, are all separate keys.
    const std::string keys[] = {
        "it's", "\"quoted\"", "a;b", "'; DELETE FROM prefs; --", "%", "_", "key", "Key", "key ",
        "", "ключ", std::string("k\0z", 3),
    };
    int32_t n = 0;
    // Every key gets its own number, so two keys treated as one would show: "key" holds 7 and
    // "Key" holds 8, and a merge would leave 8 under both.
    for (const auto& key : keys) store_->SetInt(key, ++n);
    NowAndReopened([&](PrefsStore& s) {
        int32_t expected = 0;
        for (const auto& key : keys) EXPECT_EQ(s.GetInt(key, -1), ++expected) << key;
        // "k" is what would remain of the last key if it were cut at its NUL.
        EXPECT_FALSE(s.HasKey("k"));
    });
}

TEST_P(PrefsStoreValues, AbsentKeysReadAsTheDefault) {
    EXPECT_FALSE(store_->HasKey("ClientName"));
    EXPECT_EQ(store_->GetString("ClientName", "You"), "You");
    // Without a default argument, an absent text reads as empty and an absent integer, below, as
    // 0.
    EXPECT_EQ(store_->GetString("ClientName"), "");
    EXPECT_EQ(store_->GetInt("games", 7), 7);
    EXPECT_EQ(store_->GetInt("games"), 0);
}

TEST_P(PrefsStoreValues, ValueOfTheOtherKindReadsAsTheDefault) {
    store_->SetString("text", "12");
    store_->SetInt("number", 12);
    NowAndReopened([](PrefsStore& s) {
        // The text "12" would convert cleanly to a number and 12 to a text, so a default here
        // proves that no conversion takes place. HasKey() is still true, since it does not depend
        // on the kind asked for.
        EXPECT_EQ(s.GetInt("text", -5), -5);
        EXPECT_EQ(s.GetString("number", "none"), "none");
        EXPECT_TRUE(s.HasKey("text"));
        EXPECT_TRUE(s.HasKey("number"));
        EXPECT_EQ(s.GetString("text", "none"), "12");
        EXPECT_EQ(s.GetInt("number", -5), 12);
    });
}

TEST_P(PrefsStoreValues, AWriteReplacesTheValueAndItsKind) {
    store_->SetInt("k", 1);
    store_->SetString("k", "now a text");
    EXPECT_EQ(Reopened().GetString("k"), "now a text");
    // Reopened() has replaced store_ by now, so this reads what came back from the file: the
    // earlier integer must be gone, not kept beside the text.
    EXPECT_EQ(store_->GetInt("k", -1), -1);
    store_->SetInt("k", 3);
    // Two writes to one key before a commit: the later one, 4, must win.
    store_->SetInt("k", 4);
    EXPECT_EQ(Reopened().GetInt("k"), 4);
    EXPECT_EQ(store_->GetString("k", "d"), "d");
}

TEST_P(PrefsStoreValues, DeleteKeyRemovesOnlyThatKey) {
    store_->SetInt("gone", 1);
    store_->SetString("kept", "x");
    // Reopening first means the delete meets a row that is already in the file, not a write that
    // is still pending.
    Reopened().DeleteKey("gone");
    store_->DeleteKey("never there");
    NowAndReopened([](PrefsStore& s) {
        EXPECT_FALSE(s.HasKey("gone"));
        EXPECT_EQ(s.GetInt("gone", 9), 9);
        EXPECT_EQ(s.GetString("kept"), "x");
    });
}

TEST_P(PrefsStoreValues, DeleteThenWriteInOneFrameKeepsTheWrite) {
    store_->SetInt("k", 1);
    // From here the file holds 1, and the delete and the write of 2 go into the same commit. The
    // second half turns the order round: 3 is written, then deleted, and the key must be absent.
    // In both cases the last operation decides.
    Reopened().DeleteKey("k");
    store_->SetInt("k", 2);
    EXPECT_EQ(Reopened().GetInt("k"), 2);
    store_->SetInt("k", 3);
    store_->DeleteKey("k");
    EXPECT_FALSE(Reopened().HasKey("k"));
}

TEST_P(PrefsStoreValues, CommitWithNothingPendingSucceeds) {
    EXPECT_TRUE(store_->Commit());
    EXPECT_TRUE(store_->Commit());
    // No line of any level is allowed, and for the file store that covers the open in SetUp as
    // well.
    EXPECT_TRUE(log_.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreValues,
                         ::testing::Values(StoreKind::Memory, StoreKind::File),
                         [](const auto& info) {
                             // The text becomes the suffix of the test name, so a failure shows
                             // which store it came from. GoogleTest requires these names to be
                             // unique and without spaces.
                             return info.param == StoreKind::Memory ? "Memory" : "File";
                         });

}  // namespace
