// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/data_store.h"

#include "engine/core/log.h"

namespace engine {

// Prepares the directory, takes its lock, and only then opens the store, so the store is not
// opened while another process holds the lock. Failing to prepare or lock the directory falls back
// to a memory store; a lock held elsewhere returns no store, so callers must check `outcome`
// before using `store`.
DataStore OpenDataStore(const DataDirectoryChoice& where) {
    DataStore data;
    data.directory = where.path;
    std::string reason;
    if (!PreparePrivateDirectory(where.path, where.Parents(), reason)) {
        Log::Error("PrefsStore: cannot use the data directory ", where.path, " (", reason,
                   "); values are kept in memory for this run only");
        // `outcome` keeps its initial CannotKeep on this path and on the Unusable one.
        data.reason = reason;
        data.store = MakeMemoryPrefsStore(reason);
        return data;
    }
    data.lock = DirectoryLock::Acquire(where.path);
    switch (data.lock.GetOutcome()) {
        case DirectoryLock::Outcome::InUse:
            Log::Error("PrefsStore: the data directory ", where.path, " is in use by another process",
                       data.lock.Reason().empty() ? "" : " (", data.lock.Reason(),
                       data.lock.Reason().empty() ? "" : ")");
            data.outcome = DataStore::Outcome::InUse;
            data.reason = data.lock.Reason();
            return data;
        case DirectoryLock::Outcome::Unusable:
            Log::Error("PrefsStore: cannot use the data directory ", where.path, " (",
                       data.lock.Reason(), "); values are kept in memory for this run only");
            data.reason = data.lock.Reason();
            data.store = MakeMemoryPrefsStore(data.reason);
            return data;
        case DirectoryLock::Outcome::Held:
            break;
    }
    data.store = OpenPrefsStore(where.path);
    data.reason = data.store->SaveProblem();
    // Holding the lock does not prove that values are kept: the opened store may still be
    // memory-only, so the store itself is asked.
    data.outcome = data.store->IsMemoryOnly() ? DataStore::Outcome::CannotKeep : DataStore::Outcome::Ready;
    return data;
}

}  // namespace engine
