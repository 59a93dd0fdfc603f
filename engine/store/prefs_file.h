// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the store's SQLite file: checking it, setting it up, and loading every
// value into memory. Knows the table layout; nothing else writes SQL for it.
#include <string>

#include "engine/store/prefs_values.h"
#include "engine/store/salvaged_rows.h"
#include "engine/store/sqlite_handles.h"

namespace engine {

// The statements a commit runs, compiled once when the file opens.
struct PrefsStatements {
    SqliteStatement begin;
    SqliteStatement commit;
    SqliteStatement rollback;
    SqliteStatement upsert;  // ?1 key, ?2 value
    SqliteStatement erase;   // ?1 key
};

enum class PrefsFileOutcome {
    Opened,
    Damaged,   // not a database, failed its check, or a table we cannot use: move it aside
    Unusable,  // cannot be opened or written here (permissions, a directory in the way, I/O)
};

struct PrefsFile {
    PrefsFileOutcome outcome = PrefsFileOutcome::Unusable;
    std::string reason;  // for Damaged and Unusable: what went wrong, without any value
    SqliteConnection db;
    PrefsStatements statements;
    PrefsValues values;
    // Rows whose stored value is not a 32-bit integer or a text (hand-edited);
    // they read as absent until a write replaces them.
    size_t unreadableRows = 0;
    std::string journalMode;
};

PrefsFile OpenPrefsFile(const std::string& path);

// Writes `rows` into an opened file in one transaction, each key and value with the
// storage class it had. The file's in-memory values are not updated: open it again.
bool WriteSalvagedRows(PrefsFile& file, const std::vector<SalvagedRow>& rows, std::string& reason);

}  // namespace engine
