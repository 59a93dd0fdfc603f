// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/salvaged_rows.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "engine/store/damaged_file.h"
#include "engine/store/page_rows.h"
#include "engine/store/sqlite_handles.h"

namespace engine {
namespace {

constexpr std::string_view kForward = "SELECT key, value FROM prefs ORDER BY key";
constexpr std::string_view kBackward = "SELECT key, value FROM prefs ORDER BY key DESC";

using KeySet = std::set<std::pair<int, std::string>>;

StoredValue FromColumn(sqlite3_stmt* row, int column) {
    StoredValue value;
    value.type = sqlite3_column_type(row, column);
    switch (value.type) {
        case SQLITE_INTEGER: value.integer = sqlite3_column_int64(row, column); break;
        case SQLITE_FLOAT: value.real = sqlite3_column_double(row, column); break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(row, column));
            if (data) value.bytes.assign(data, static_cast<size_t>(sqlite3_column_bytes(row, column)));
            break;
        }
        default: break;
    }
    return value;
}

// Keys compare by storage class and bytes; integer keys by their number.
std::pair<int, std::string> KeyOf(const StoredValue& key) {
    if (key.type == SQLITE_INTEGER) return {key.type, std::to_string(key.integer)};
    if (key.type == SQLITE_FLOAT) return {key.type, std::to_string(key.real)};
    return {key.type, key.bytes};
}

// Walks one way until the end or the first page that cannot be read; stops early
// at a key the other walk already took, since everything beyond it was taken too.
void Walk(sqlite3* db, std::string_view sql, KeySet& seen, std::vector<SalvagedRow>& rows) {
    SqliteStatement walk;
    if (PrepareStatement(db, sql, walk) != SQLITE_OK) return;
    while (sqlite3_step(walk.get()) == SQLITE_ROW) {
        SalvagedRow row{FromColumn(walk.get(), 0), FromColumn(walk.get(), 1)};
        if (!seen.insert(KeyOf(row.key)).second) return;
        rows.push_back(std::move(row));
    }
}

void RunPragma(sqlite3* db, std::string_view sql) {
    SqliteStatement pragma;
    if (PrepareStatement(db, sql, pragma) == SQLITE_OK) sqlite3_step(pragma.get());
}

void WalkTheTable(const std::string& path, KeySet& seen, std::vector<SalvagedRow>& rows) {
    sqlite3* raw = nullptr;
    // Read-write only so that a WAL kept beside the copy can be read; closing must
    // then neither checkpoint it into the copy nor delete it.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) return;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    RunPragma(db.get(), "PRAGMA query_only = 1");
    // Lets SQLite open a file shorter than its header says, reading what is there.
    RunPragma(db.get(), "PRAGMA writable_schema = 1");
    Walk(db.get(), kForward, seen, rows);
    Walk(db.get(), kBackward, seen, rows);
}

void ScanThePages(const std::string& path, KeySet& seen, std::vector<SalvagedRow>& rows) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (SalvagedRow& row : ReadRowsFromPages(bytes))
        if (seen.insert(KeyOf(row.key)).second) rows.push_back(std::move(row));
}

}  // namespace

int StoredValue::Bind(sqlite3_stmt* statement, int index) const {
    switch (type) {
        case SQLITE_INTEGER: return sqlite3_bind_int64(statement, index, integer);
        case SQLITE_FLOAT: return sqlite3_bind_double(statement, index, real);
        case SQLITE_TEXT: return BindText(statement, index, bytes);
        case SQLITE_BLOB:
            return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
        default: return sqlite3_bind_null(statement, index);
    }
}

std::vector<SalvagedRow> ReadSalvageableRows(const std::string& path) {
    const std::vector<std::string> companions = CompanionSuffixesPresent(path);
    KeySet seen;
    std::vector<SalvagedRow> rows;
    WalkTheTable(path, seen, rows);
    ScanThePages(path, seen, rows);
    // Companions made only by reading the copy go; the set stays as it was found.
    for (const std::string& suffix : CompanionSuffixesPresent(path))
        if (std::find(companions.begin(), companions.end(), suffix) == companions.end())
            unlink((path + suffix).c_str());
    return rows;
}

}  // namespace engine
