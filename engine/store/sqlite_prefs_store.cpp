// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/sqlite_prefs_store.h"

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"

namespace engine {
namespace {

// A commit runs inside a frame: when another process holds the write lock, give up
// quickly and try again next frame rather than stall the frame.
constexpr int kCommitBusyTimeoutMs = 5;
// The commit on close is the last chance, so it may wait longer.
constexpr double kCloseBusySeconds = 1.0;
constexpr double kCloseBusyPollSeconds = 0.01;
// About ten seconds of frames held up by another program's lock.
constexpr int kBusyCommitsBeforeTelling = 600;

// SQLite's busy handler for the close: waits on the wall clock, so that a test's
// manual clock lets the wait pass without sleeping. Each wait (attempt 0 starts
// one) may last kCloseBusySeconds, as a busy timeout would; `start` keeps its start.
int WaitForLockOnClose(void* start, int attempt) {
    WallClock& clock = WallClock::Current();
    double& startedAt = *static_cast<double*>(start);
    if (attempt == 0) startedAt = clock.Now();
    if (clock.Now() - startedAt >= kCloseBusySeconds) return 0;
    clock.Sleep(kCloseBusyPollSeconds);
    return 1;
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(PrefsFile file)
    : db_(std::move(file.db)),
      statements_(std::move(file.statements)),
      values_(std::move(file.values)) {
    sqlite3_busy_timeout(db_.get(), kCommitBusyTimeoutMs);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    if (pending_.empty()) return;
    double waitStart = 0;
    sqlite3_busy_handler(db_.get(), WaitForLockOnClose, &waitStart);
    std::string reason;
    if (!WritePending(reason) && !(TruncateWal() && WritePending(reason)))
        Log::Error("PrefsStore: ", pending_.size(), " changes could not be saved on close (",
                   reason, ")");
}

void SqlitePrefsStore::SetInt(std::string_view key, int32_t value) {
    values_.SetInt(key, value);
    AssignByKey(pending_, key, std::optional<PrefsValue>(value));
}

void SqlitePrefsStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    AssignByKey(pending_, key, std::optional<PrefsValue>(std::string(value)));
}

void SqlitePrefsStore::DeleteKey(std::string_view key) {
    // Queued even for a key the memory table lacks: the file may hold an unreadable
    // row under it, and deleting must remove that too.
    values_.Erase(key);
    AssignByKey(pending_, key, std::optional<PrefsValue>());
}

bool SqlitePrefsStore::Commit() {
    if (pending_.empty()) return true;
    std::string reason;
    // A full disk may be full of our own write-ahead log: folding it into the file and
    // cutting it to nothing frees that space for one more try.
    if (!WritePending(reason) && !(TruncateWal() && WritePending(reason))) {
        // Once per failing spell: a full disk would otherwise log a line every frame.
        if (failedCommits_++ == 0)
            Log::Error("PrefsStore: commit failed (", reason, "); ", pending_.size(),
                       " changes are kept and tried again at every commit");
        lastFailure_ = reason;
        return false;
    }
    if (failedCommits_ > 0)
        Log::Line("PrefsStore: commit succeeded after ", failedCommits_, " failed attempts");
    failedCommits_ = 0;
    lastFailure_.clear();
    pending_.clear();
    return true;
}

std::string SqlitePrefsStore::SaveProblem() const {
    if (lastFailure_.empty()) return {};
    // Another program reading the file (an inspection, a backup) may hold its lock for a
    // moment: that is a wait, not a failure, until it has lasted a good while.
    const int primary = lastResult_ & 0xff;
    if ((primary == SQLITE_BUSY || primary == SQLITE_LOCKED) && failedCommits_ < kBusyCommitsBeforeTelling)
        return {};
    return "saving failed (" + lastFailure_ + "); " + std::to_string(pending_.size()) +
           " changes wait to be saved";
}

bool SqlitePrefsStore::TruncateWal() {
    return sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr,
                                     nullptr) == SQLITE_OK;
}

bool SqlitePrefsStore::WritePending(std::string& reason) {
    if ((lastResult_ = RunStatement(statements_.begin.get(), reason)) != SQLITE_OK) return false;
    for (const auto& [key, change] : pending_) {
        if ((lastResult_ = WriteChange(key, change, reason)) != SQLITE_OK) {
            std::string ignored;
            RunStatement(statements_.rollback.get(), ignored);
            return false;
        }
    }
    if ((lastResult_ = RunStatement(statements_.commit.get(), reason)) == SQLITE_OK) return true;
    // A failed COMMIT may leave the transaction open; close it so the next try starts clean.
    if (!sqlite3_get_autocommit(db_.get())) {
        std::string ignored;
        RunStatement(statements_.rollback.get(), ignored);
    }
    return false;
}

int SqlitePrefsStore::WriteChange(const std::string& key, const std::optional<PrefsValue>& change,
                                  std::string& reason) {
    if (!change) {
        sqlite3_stmt* erase = statements_.erase.get();
        BindText(erase, 1, key);
        return RunStatement(erase, reason);
    }
    sqlite3_stmt* upsert = statements_.upsert.get();
    BindText(upsert, 1, key);
    if (const int32_t* number = std::get_if<int32_t>(&*change))
        sqlite3_bind_int(upsert, 2, *number);
    else
        BindText(upsert, 2, std::get<std::string>(*change));
    return RunStatement(upsert, reason);
}

}  // namespace engine
