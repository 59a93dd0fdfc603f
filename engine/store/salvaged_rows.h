// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading what is still readable from a damaged store file that was moved aside.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A value as it was stored, with its storage class (SQLITE_INTEGER, SQLITE_FLOAT,
// SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL): an integer stays an integer, a text a
// text, and whatever a hand edit left stays what it was.
struct StoredValue {
    int type = SQLITE_NULL;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text or blob

    bool operator==(const StoredValue&) const = default;
    // Binds this value to parameter `index` of `statement`, keeping its storage class.
    int Bind(sqlite3_stmt* statement, int index) const;
};

struct SalvagedRow {
    StoredValue key;
    StoredValue value;
};

// Every row of the table that can still be read from the file at `path`. First
// through SQLite: the table in key order from its first row and from its last,
// each walk until a page it cannot read (these see the file's write-ahead log too).
// Then page by page: every leaf of the table still in the file gives the rows the
// walks could not reach, when the pages above it are lost (a cut-off file). Pages
// on the file's free list are left out, so that no deleted row comes back. Nothing
// in the file is changed.
std::vector<SalvagedRow> ReadSalvageableRows(const std::string& path);

}  // namespace engine
