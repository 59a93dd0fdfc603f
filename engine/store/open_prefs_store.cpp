// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/log.h"
#include "engine/core/user_directories.h"
#include "engine/store/damaged_file.h"
#include "engine/store/prefs_file.h"
#include "engine/store/prefs_store.h"
#include "engine/store/salvaged_rows.h"
#include "engine/store/sqlite_prefs_store.h"

namespace engine {
namespace {

// Decides which kind of store the caller gets for a directory, falling back to memory when the
// disk cannot be used. A file that opens becomes a SQLite-backed store, an unusable one is left
// where it is, and a damaged one is moved aside before a fresh file is made under the same name
// and refilled from it. The move has to come first, or the fresh open would meet the damaged file
// again.
constexpr const char* kFileName = "prefs.sqlite3";

// `reason` alone is what the person is told; the log line has the whole story.
std::unique_ptr<PrefsStore> MemoryOnlyStore(const std::string& what, const std::string& reason) {
    Log::Error("PrefsStore: ", what, " (", reason, "); values are kept in memory for this run only");
    return MakeMemoryPrefsStore(reason);
}

std::unique_ptr<PrefsStore> StoreFromFile(PrefsFile file) {
    if (file.unreadableRows > 0)
        Log::Line("PrefsStore: ", file.unreadableRows,
                  " stored values are not an integer or a text and read as defaults");
    if (file.journalMode != "wal")
        Log::Line("PrefsStore: the file system does not allow WAL; journal mode is ",
                  file.journalMode);
    return std::make_unique<SqlitePrefsStore>(std::move(file));
}

// Opens a fresh file at `path` holding every row still readable from `aside`.
std::unique_ptr<PrefsStore> FreshStoreWithSalvage(const std::string& path,
                                                  const std::string& aside,
                                                  const std::string& damage) {
    PrefsFile fresh = OpenPrefsFile(path);
    if (fresh.outcome != PrefsFileOutcome::Opened)
        return MemoryOnlyStore("cannot create a new data file " + path, fresh.reason);
    const std::vector<SalvagedRow> rows = ReadSalvageableRows(aside);
    size_t saved = 0;
    // The rows go in as one transaction, so a failed row rolls back those before it. `saved` then
    // stays 0 and the store starts with no values, while the file at `aside` is still there.
    if (std::string reason; !rows.empty() && !WriteSalvagedRows(fresh, rows, reason)) {
        Log::Error("PrefsStore: could not write the ", rows.size(), " rows read from ", aside,
                   " (", reason, ")");
    } else if (!rows.empty()) {
        saved = rows.size();
        // Opened again so that the salvaged rows are read as any stored row is.
        fresh = OpenPrefsFile(path);
        // The salvaged rows are already committed at this point, so falling back to memory here
        // does not take them out of the new file.
        if (fresh.outcome != PrefsFileOutcome::Opened)
            return MemoryOnlyStore("cannot open the new data file " + path, fresh.reason);
    }
    Log::Error("PrefsStore: the data file ", path, " is damaged (", damage, "); moved it to ", aside,
               " and saved ", saved, " of its rows in a fresh store");
    return StoreFromFile(std::move(fresh));
}

}  // namespace

std::unique_ptr<PrefsStore> OpenPrefsStore(const std::string& directory) {
    std::string reason;
    if (!PreparePrivateDirectory(directory, MissingParents::Create, reason))
        return MemoryOnlyStore("cannot create the data directory " + directory, reason);

    const std::string path = directory + "/" + kFileName;
    // Listed before the open below, which can itself create companion files such as a WAL, so the
    // list names only what was found on disk.
    const std::vector<std::string> companions = CompanionSuffixesPresent(path);
    PrefsFile file = OpenPrefsFile(path);
    if (file.outcome == PrefsFileOutcome::Opened) return StoreFromFile(std::move(file));
    if (file.outcome == PrefsFileOutcome::Unusable)
        return MemoryOnlyStore("cannot use the data file " + path, file.reason);

    const std::string aside = MoveDamagedFileAside(path, companions, reason);
    // An empty name means the move failed. A fresh file cannot be made while the damaged one holds
    // its path, so this run stays in memory.
    if (aside.empty())
        return MemoryOnlyStore("the data file " + path + " is damaged (" + file.reason +
                                   ") and cannot be moved aside",
                               reason);
    return FreshStoreWithSalvage(path, aside, file.reason);
}

}  // namespace engine
