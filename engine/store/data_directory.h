// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which directory the store lives in, and whether it is the default one (whose
// missing parents may be made) or one the person named (made like mkdir).
// DefaultDataDirectory itself is declared in prefs_store.h.
#include <string>

#include "engine/core/user_directories.h"

namespace engine {

struct DataDirectoryChoice {
    std::string path;  // empty when nothing was named and there is no home
    bool isDefault = true;

    MissingParents Parents() const {
        return isDefault ? MissingParents::Create : MissingParents::Refuse;
    }
};

// `override` when given, else $QUORVEL_DATA_DIR (both named by the person), else the
// default data directory (user_directories.h).
DataDirectoryChoice ChooseDataDirectory(const std::string& override = {});

}  // namespace engine
