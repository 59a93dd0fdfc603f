// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening the store as the app does: the data directory made and checked, held
// against other processes for as long as this value lives, then the store in it.
#include <memory>
#include <string>

#include "engine/store/data_directory.h"
#include "engine/store/directory_lock.h"
#include "engine/store/prefs_store.h"

namespace engine {

struct DataStore {
    enum class Outcome {
        Ready,      // progress is kept in `directory`
        InUse,      // another process holds `directory`; `store` is empty
        CannotKeep, // `store` keeps values in memory only; `reason` says why
    };
    Outcome outcome = Outcome::CannotKeep;
    std::string directory;
    // InUse: who holds it ("process N"), when known. CannotKeep: why nothing is kept.
    std::string reason;
    // Held until this value is destroyed. Declared before the store, so that a store
    // left here makes its last commit before the directory is let go; one moved out
    // (into the engine) must be destroyed before this value.
    DirectoryLock lock;
    std::unique_ptr<PrefsStore> store;
};

DataStore OpenDataStore(const DataDirectoryChoice& where);

}  // namespace engine
