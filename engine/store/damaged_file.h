// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeping a damaged data file for inspection instead of deleting it.
#include <string>
#include <vector>

namespace engine {

// The SQLite companion files ("-wal", "-shm", "-journal") that exist beside `path`.
std::vector<std::string> CompanionSuffixesPresent(const std::string& path);

// Renames `path` to "<path>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3", ...
// appended when that name is taken) together with the companions in `found` (those
// present before SQLite touched the file), which keep their suffix after the new
// name ("<new name>-wal"), so the set still opens as one database. Companions made
// only by looking at the file are removed. Returns the new name, or empty with a reason.
std::string MoveDamagedFileAside(const std::string& path, const std::vector<std::string>& found,
                                 std::string& reason);

}  // namespace engine
