// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owning handles for SQLite connections and statements, and the few helpers
// every user of them needs.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SqliteConnectionCloser {
    // close_v2 defers the close until the last statement is finalized, so the
    // order in which owners release their handles does not matter.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;

struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

// Compiles constant SQL; every value reaches SQLite through bound parameters only.
inline int PrepareStatement(sqlite3* db, std::string_view sql, SqliteStatement& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

inline std::string SqliteReason(sqlite3* db, int rc) {
    std::string reason = db ? sqlite3_errmsg(db) : "";
    if (reason.empty() || reason == "not an error") reason = sqlite3_errstr(rc);
    return reason;
}

// Runs a statement that returns no rows we need, and leaves it ready to run again.
// On failure `reason` gets SQLite's message, taken before the reset can clear it.
inline int RunStatement(sqlite3_stmt* statement, std::string& reason) {
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) reason = SqliteReason(sqlite3_db_handle(statement), rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

inline int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // The empty text must still bind as a text, never as NULL.
    static const char empty[] = "";
    return sqlite3_bind_text64(statement, index, text.empty() ? empty : text.data(),
                               text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace engine
