#include "engine/core/log.h"
#include "engine/store/damaged_file.h"
#include "engine/store/data_directory.h"
#include "engine/store/prefs_file.h"
#include "engine/store/prefs_store.h"
#include "engine/store/sqlite_prefs_store.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

std::unique_ptr<PrefsStore> MemoryOnlyStore(const std::string& what, const std::string& reason) {
    Log::Error("PrefsStore: ", what, " (", reason, "); values are kept in memory for this run only");
    return MakeMemoryPrefsStore();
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

}  // namespace

std::unique_ptr<PrefsStore> OpenPrefsStore(const std::string& directory) {
    std::string reason;
    if (!MakeDirectories(directory, reason))
        return MemoryOnlyStore("cannot create the data directory " + directory, reason);

    const std::string path = directory + "/" + kFileName;
    const std::vector<std::string> companions = CompanionSuffixesPresent(path);
    PrefsFile file = OpenPrefsFile(path);
    if (file.outcome == PrefsFileOutcome::Opened) return StoreFromFile(std::move(file));
    if (file.outcome == PrefsFileOutcome::Unusable)
        return MemoryOnlyStore("cannot use the data file " + path, file.reason);

    const std::string aside = MoveDamagedFileAside(path, companions, reason);
    if (aside.empty())
        return MemoryOnlyStore("the data file " + path + " is damaged (" + file.reason +
                                   ") and cannot be moved aside",
                               reason);
    Log::Error("PrefsStore: the data file ", path, " is damaged (", file.reason,
               "); moved it to ", aside, " and started an empty store");

    PrefsFile fresh = OpenPrefsFile(path);
    if (fresh.outcome != PrefsFileOutcome::Opened)
        return MemoryOnlyStore("cannot create a new data file " + path, fresh.reason);
    return StoreFromFile(std::move(fresh));
}

}  // namespace engine
