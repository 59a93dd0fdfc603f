// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_paths.h"

#include "engine/core/user_directories.h"

namespace app {

// Turns the user's state directory into a place for the log: the path is looked up, the directory
// is prepared as a private one, and an empty string passes any failure upwards.
std::string StateDirectory() { return engine::DefaultUserDirectory(engine::UserDirectoryKind::State); }

std::string PrepareLogFile() {
    const std::string dir = PreparedPrivateDirectory(StateDirectory());
    return dir.empty() ? dir : dir + "/quorvel.log";
}

std::string PreparedPrivateDirectory(const std::string& directory) {
    std::string reason;
    if (engine::PreparePrivateDirectory(directory, engine::MissingParents::Create, reason)) return directory;
    return {};
}

}  // namespace app
