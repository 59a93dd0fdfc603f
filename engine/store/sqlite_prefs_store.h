// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file-backed PrefsStore: reads come from memory, writes are queued and
// written by Commit() in one transaction.
#include "engine/store/prefs_file.h"
#include "engine/store/prefs_store.h"

namespace engine {

class SqlitePrefsStore final : public PrefsStore {
public:
    // Takes over a file that OpenPrefsFile opened.
    explicit SqlitePrefsStore(PrefsFile file);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        return values_.GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return values_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override { return values_.Has(key); }
    void DeleteKey(std::string_view key) override;

    bool Commit() override;
    bool IsMemoryOnly() const override { return false; }
    std::string SaveProblem() const override;

private:
    // Writes every pending change in one transaction; on failure rolls back and
    // returns SQLite's message.
    bool WritePending(std::string& reason);
    // Checkpoints the write-ahead log into the file and cuts it to zero bytes.
    bool TruncateWal();
    int WriteChange(const std::string& key, const std::optional<PrefsValue>& change,
                    std::string& reason);

    SqliteConnection db_;
    PrefsStatements statements_;
    PrefsValues values_;
    PendingPrefsChanges pending_;
    int failedCommits_ = 0;  // commits failed in a row since the last one that worked
    std::string lastFailure_;  // SQLite's reason for the last of them
    int lastResult_ = SQLITE_OK;  // and its result code
};

}  // namespace engine
