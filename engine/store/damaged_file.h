#pragma once
// Keeping a damaged data file for inspection instead of deleting it.
#include <string>

namespace engine {

// Renames `path` to "<path>.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3", ...
// appended when that name is taken) together with its SQLite companions, which keep
// their suffix after the new name ("<new name>-wal", "-shm", "-journal"), so the set
// still opens as one database. Returns the new name, or empty with a reason.
std::string MoveDamagedFileAside(const std::string& path, std::string& reason);

}  // namespace engine
