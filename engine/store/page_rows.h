// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rows read straight from the pages of an SQLite file, without its b-tree: what is
// left when the pages above the leaves are lost. Follows SQLite's documented file
// format (the database header, b-tree pages, cells, overflow chains and records).
#include <string_view>
#include <vector>

#include "engine/store/salvaged_rows.h"

namespace engine {

// Every (key, value) entry of every index b-tree page in `file` (the whole file's
// bytes) whose record has exactly two columns, the first a text: the layout of the
// store's WITHOUT ROWID table. Pages on the free list are skipped; an entry that
// cannot be decoded is skipped, never guessed.
std::vector<SalvagedRow> ReadRowsFromPages(std::string_view file);

}  // namespace engine
