// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/data_directory.h"

#include <cstdlib>

#include "engine/store/prefs_store.h"

namespace engine {

// Takes the first non-empty source, so a variable set to an empty string counts as unset; only the
// last fallback is flagged default, which lets missing parents be created.
DataDirectoryChoice ChooseDataDirectory(const std::string& override) {
    if (!override.empty()) return {override, false};
    if (const char* dir = std::getenv("QUORVEL_DATA_DIR"); dir && *dir) return {dir, false};
    return {DefaultUserDirectory(UserDirectoryKind::Data), true};
}

std::string DefaultDataDirectory(const std::string& override) {
    return ChooseDataDirectory(override).path;
}

}  // namespace engine
