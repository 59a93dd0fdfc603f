// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/prefs_file.h"

#include <cstdint>
#include <limits>

namespace engine {
namespace {

// No column type for the value: SQLite then keeps each value in the storage class
// it was written with, so a text "12" stays a text and never reads as an integer.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr std::string_view kSelectAll = "SELECT key, value FROM prefs";
constexpr std::string_view kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr std::string_view kErase = "DELETE FROM prefs WHERE key = ?1";

// Waiting this long at open covers another process finishing its commit.
constexpr int kOpenBusyTimeoutMs = 1000;

// The write-ahead log is folded back into the file every few commits and cut back to
// this size, so it never needs more than a little free space: SQLite's default (1000
// pages, about 4 MB) fills a nearly full disk before the first checkpoint comes.
constexpr int kWalCheckpointPages = 64;
constexpr std::string_view kJournalSizeLimit = "PRAGMA journal_size_limit = 262144";

// At most this many of quick_check's findings go into the reason.
constexpr int kCheckFindings = 5;

// The reason shows on one log line: SQLite's findings carry line breaks.
std::string OnOneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

bool IsDamageCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

class FileOpener {
public:
    explicit FileOpener(PrefsFile& file) : file_(file) {}

    bool Open(const std::string& path) {
        sqlite3* raw = nullptr;
        // A symbolic link planted where the file goes is not followed.
        const int rc = sqlite3_open_v2(path.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                           SQLITE_OPEN_NOFOLLOW,
                                       nullptr);
        file_.db.reset(raw);
        if (rc != SQLITE_OK) return Fail(rc, "cannot open: ");
        sqlite3_extended_result_codes(Db(), 1);
        // Until the file has passed its checks, closing must not checkpoint a WAL into
        // it nor delete the WAL: a damaged set is kept aside exactly as it was found.
        KeepWalOnClose(true);
        // SQLite quietly opens a file it may not write read-only; writes would all fail.
        if (sqlite3_db_readonly(Db(), "main") == 1)
            return Unusable("the file is read-only");
        sqlite3_busy_timeout(Db(), kOpenBusyTimeoutMs);
        return true;
    }

    bool QuickCheck() {
        SqliteStatement check;
        if (const int rc = PrepareStatement(Db(), "PRAGMA quick_check", check); rc != SQLITE_OK)
            return Fail(rc, "");
        std::string findings;
        int rc, count = 0;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW && count < kCheckFindings) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            findings += (count++ ? "; " : "") + std::string(text ? text : "");
        }
        if (count == 0) return Fail(rc, "");
        if (findings != "ok") return Damaged("quick_check found: " + OnOneLine(findings));
        return true;
    }

    bool Configure() {
        SqliteStatement mode;
        int rc = PrepareStatement(Db(), "PRAGMA journal_mode = WAL", mode);
        if (rc != SQLITE_OK) return Fail(rc, "");
        rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return Fail(rc, "cannot set the journal mode: ");
        if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0)))
            file_.journalMode = text;
        // With WAL, NORMAL syncs only at checkpoints: a killed process loses nothing
        // committed; only a power cut can lose the last commits, never the file.
        sqlite3_wal_autocheckpoint(Db(), kWalCheckpointPages);
        return Run("PRAGMA synchronous = NORMAL", "") && Run(kJournalSizeLimit, "") &&
               Run(kCreateTable, "cannot create the table: ");
    }

    bool PrepareCommitStatements() {
        PrefsStatements& s = file_.statements;
        return Prepare("BEGIN IMMEDIATE", s.begin) && Prepare("COMMIT", s.commit) &&
               Prepare("ROLLBACK", s.rollback) && Prepare(kUpsert, s.upsert) &&
               Prepare(kErase, s.erase);
    }

    bool LoadValues() {
        SqliteStatement select;
        if (!Prepare(kSelectAll, select)) return false;
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) LoadRow(select.get());
        if (rc != SQLITE_DONE) return Fail(rc, "cannot read the values: ");
        return true;
    }

    void KeepWalOnClose(bool keep) {
        sqlite3_db_config(Db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    }

private:
    sqlite3* Db() const { return file_.db.get(); }

    void LoadRow(sqlite3_stmt* row) {
        // A key that is not a text was not written by us; no text key can reach it.
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            ++file_.unreadableRows;
            return;
        }
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        const std::string_view key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 value = sqlite3_column_int64(row, 1);
                if (value >= std::numeric_limits<int32_t>::min() &&
                    value <= std::numeric_limits<int32_t>::max()) {
                    file_.values.SetInt(key, static_cast<int32_t>(value));
                    return;
                }
                break;
            }
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
                file_.values.SetString(
                    key, std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(row, 1))));
                return;
            }
            default:
                break;
        }
        ++file_.unreadableRows;
    }

    bool Prepare(std::string_view sql, SqliteStatement& out) {
        const int rc = PrepareStatement(Db(), sql, out);
        if (rc == SQLITE_OK) return true;
        // A plain SQL error on our own fixed statements means the table is not the one
        // we made (other columns, a view of that name): the file cannot be used as is.
        if ((rc & 0xff) == SQLITE_ERROR) return Damaged("unreadable table: " + SqliteReason(Db(), rc));
        return Fail(rc, "");
    }

    bool Run(std::string_view sql, const char* what) {
        SqliteStatement statement;
        if (!Prepare(sql, statement)) return false;
        std::string reason;
        const int rc = RunStatement(statement.get(), reason);
        if (rc == SQLITE_OK) return true;
        if ((rc & 0xff) == SQLITE_ERROR) return Damaged(what + reason);
        return Classify(rc, what + reason);
    }

    bool Fail(int rc, const char* what) {
        return Classify(rc, what + OnOneLine(SqliteReason(Db(), rc)));
    }

    bool Classify(int rc, std::string reason) {
        file_.outcome = IsDamageCode(rc) ? PrefsFileOutcome::Damaged : PrefsFileOutcome::Unusable;
        file_.reason = std::move(reason);
        return false;
    }

    bool Damaged(std::string reason) {
        file_.outcome = PrefsFileOutcome::Damaged;
        file_.reason = std::move(reason);
        return false;
    }

    bool Unusable(std::string reason) {
        file_.outcome = PrefsFileOutcome::Unusable;
        file_.reason = std::move(reason);
        return false;
    }

    PrefsFile& file_;
};

}  // namespace

PrefsFile OpenPrefsFile(const std::string& path) {
    PrefsFile file;
    FileOpener opener(file);
    if (opener.Open(path) && opener.QuickCheck() && opener.Configure() &&
        opener.PrepareCommitStatements() && opener.LoadValues()) {
        opener.KeepWalOnClose(false);
        file.outcome = PrefsFileOutcome::Opened;
        return file;
    }
    // Whatever the outcome, the caller gets no half-open connection.
    file.statements = {};
    file.db.reset();
    return file;
}

}  // namespace engine

namespace engine {

bool WriteSalvagedRows(PrefsFile& file, const std::vector<SalvagedRow>& rows, std::string& reason) {
    PrefsStatements& s = file.statements;
    if (RunStatement(s.begin.get(), reason) != SQLITE_OK) return false;
    for (const SalvagedRow& row : rows) {
        row.key.Bind(s.upsert.get(), 1);
        row.value.Bind(s.upsert.get(), 2);
        if (RunStatement(s.upsert.get(), reason) != SQLITE_OK) {
            std::string ignored;
            RunStatement(s.rollback.get(), ignored);
            return false;
        }
    }
    return RunStatement(s.commit.get(), reason) == SQLITE_OK;
}

}  // namespace engine
