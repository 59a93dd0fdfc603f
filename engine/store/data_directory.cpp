#include "engine/store/data_directory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/store/prefs_store.h"

namespace engine {
namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
    std::string home = EnvironmentValue("HOME");
    if (!home.empty()) return home;
    // A session without HOME (a service, a stripped environment) still has a passwd entry.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

bool MakeOneDirectory(const std::string& path, std::string& reason) {
    struct stat info{};
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        reason = path + " exists and is not a directory";
        return false;
    }
    if (mkdir(path.c_str(), 0700) == 0) return true;
    const int error = errno;
    // Another process may have made it between the stat and the mkdir.
    if (error == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    reason = "cannot create " + path + ": " + std::strerror(error);
    return false;
}

}  // namespace

bool MakeDirectories(const std::string& directory, std::string& reason) {
    if (directory.empty()) {
        reason = "no directory given";
        return false;
    }
    // Each prefix that ends just before a '/' is a parent; the whole path comes last.
    for (size_t end = directory.find('/', 1); end != std::string::npos;
         end = directory.find('/', end + 1)) {
        if (directory[end - 1] == '/') continue;  // "a//b"
        if (!MakeOneDirectory(directory.substr(0, end), reason)) return false;
    }
    return MakeOneDirectory(directory, reason);
}

std::string DefaultDataDirectory(const std::string& override) {
    if (!override.empty()) return override;
    if (std::string dir = EnvironmentValue("QUORVEL_DATA_DIR"); !dir.empty()) return dir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::string xdg = EnvironmentValue("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return xdg + "/quorvel";
    return HomeDirectory() + "/.local/share/quorvel";
}

}  // namespace engine
