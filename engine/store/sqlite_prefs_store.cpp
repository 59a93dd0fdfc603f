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

// SQLite's busy handler for the close: waits on the wall clock, so that a test's
// manual clock lets the wait pass without sleeping. `start` is when the close began.
int WaitForLockOnClose(void* start, int /*attempt*/) {
    WallClock& clock = WallClock::Current();
    if (clock.Now() - *static_cast<const double*>(start) >= kCloseBusySeconds) return 0;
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
    double waitStart = WallClock::Current().Now();
    sqlite3_busy_handler(db_.get(), WaitForLockOnClose, &waitStart);
    std::string reason;
    if (!WritePending(reason))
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
    if (!WritePending(reason)) {
        // Once per failing spell: a full disk would otherwise log a line every frame.
        if (failedCommits_++ == 0)
            Log::Error("PrefsStore: commit failed (", reason, "); ", pending_.size(),
                       " changes are kept and tried again at every commit");
        return false;
    }
    if (failedCommits_ > 0)
        Log::Line("PrefsStore: commit succeeded after ", failedCommits_, " failed attempts");
    failedCommits_ = 0;
    pending_.clear();
    return true;
}

bool SqlitePrefsStore::WritePending(std::string& reason) {
    if (RunStatement(statements_.begin.get(), reason) != SQLITE_OK) return false;
    for (const auto& [key, change] : pending_) {
        if (WriteChange(key, change, reason) != SQLITE_OK) {
            std::string ignored;
            RunStatement(statements_.rollback.get(), ignored);
            return false;
        }
    }
    if (RunStatement(statements_.commit.get(), reason) == SQLITE_OK) return true;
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
