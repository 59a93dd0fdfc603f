#include "app/app_paths.h"

#include <cstdlib>

#include "engine/store/data_directory.h"

namespace app {

std::string StateDirectory() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quorvel";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : "/tmp") + "/.local/state/quorvel";
}

std::string PrepareLogFile() {
    std::string dir = StateDirectory();
    std::string reason;
    if (!engine::MakeDirectories(dir, reason)) return {};
    return dir + "/quorvel.log";
}

}  // namespace app
