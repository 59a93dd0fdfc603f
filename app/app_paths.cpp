#include "app/app_paths.h"

#include "engine/core/user_directories.h"

namespace app {

std::string StateDirectory() { return engine::DefaultUserDirectory(engine::UserDirectoryKind::State); }

std::string PrepareLogFile() {
    const std::string dir = StateDirectory();
    std::string reason;
    if (!engine::PreparePrivateDirectory(dir, engine::MissingParents::Create, reason)) return {};
    return dir + "/quorvel.log";
}

}  // namespace app
