// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/user_directories.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Works out where the program's per-user directories belong and makes them ready for use.
// DefaultUserDirectory only builds a path, from an XDG variable or the account's home, and touches
// nothing on disk. PreparePrivateDirectory then creates what is missing and checks the result. An
// empty path stands for "no place found" and is carried from one to the other, where it turns into
// a readable reason.
constexpr const char* kAppFolder = "/quorvel";
constexpr mode_t kPrivateMode = 0700;

// An unset, empty or relative value all come back as an empty string, so callers have one case to
// test for.
std::string AbsoluteEnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

struct KindPlaces {
    const char* xdgVariable;
    const char* underHome;
};

KindPlaces PlacesOf(UserDirectoryKind kind) {
    switch (kind) {
        case UserDirectoryKind::Data: return {"XDG_DATA_HOME", "/.local/share"};
        case UserDirectoryKind::State: return {"XDG_STATE_HOME", "/.local/state"};
        case UserDirectoryKind::Cache: return {"XDG_CACHE_HOME", "/.cache"};
    }
    // Reached only for a value outside the enumeration, which is treated as Data.
    return {"XDG_DATA_HOME", "/.local/share"};
}

bool CheckExisting(const std::string& path, const struct stat& info, std::string& reason) {
    if (!S_ISDIR(info.st_mode)) {
        reason = path + " exists and is not a directory";
        return false;
    }
    // Compared with the effective user, since that is the one new files will belong to.
    if (info.st_uid != geteuid()) {
        reason = path + " belongs to another user (uid " + std::to_string(info.st_uid) + ")";
        return false;
    }
    return true;
}

// Makes one directory whose parent exists; one that is already there is fine.
bool MakeOne(const std::string& path, std::string& reason) {
    if (mkdir(path.c_str(), kPrivateMode) == 0) return true;
    // Saved at once, because the stat below may overwrite errno and the message at the end must
    // tell why mkdir failed.
    const int error = errno;
    struct stat info{};
    // It was there already, or another process made it between our look and our mkdir.
    if (error == EEXIST && stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return true;
        reason = path + " exists and is not a directory";
        return false;
    }
    reason = "cannot create " + path + ": " + std::strerror(error);
    return false;
}

// The proper prefixes of `path` that name parents ("/a", "/a/b" for "/a/b/c").
std::vector<std::string> Parents(const std::string& path) {
    std::vector<std::string> parents;
    // The search starts at 1 to pass over the root slash. Parents come out outermost first, which
    // MakeOne relies on; "/a//b" and "/a/b/" both give just "/a".
    for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
        if (path[end - 1] == '/') continue;  // "a//b"
        if (end + 1 >= path.size()) break;   // a trailing slash ends the last component
        parents.push_back(path.substr(0, end));
    }
    return parents;
}

}  // namespace

std::string AccountHomeDirectory() {
    if (std::string home = AbsoluteEnvironmentValue("HOME"); !home.empty()) return home;
    // A session without HOME (a service, a stripped environment) still has a passwd entry.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

std::string DefaultUserDirectory(UserDirectoryKind kind) {
    const KindPlaces places = PlacesOf(kind);
    if (std::string xdg = AbsoluteEnvironmentValue(places.xdgVariable); !xdg.empty())
        return xdg + kAppFolder;
    const std::string home = AccountHomeDirectory();
    // Without this test the result would be a path directly under the root, such as
    // "/.cache/quorvel".
    if (home.empty()) return {};
    return home + places.underHome + kAppFolder;
}

bool PreparePrivateDirectory(const std::string& directory, MissingParents parents,
                             std::string& reason) {
    if (directory.empty()) {
        reason = "no directory was given and there is no home directory to put one in";
        return false;
    }
    struct stat info{};
    if (stat(directory.c_str(), &info) == 0) return CheckExisting(directory, info, reason);
    // Parents only have to exist; their owner is not checked, as directories like /home normally
    // belong to root.
    if (parents == MissingParents::Create)
        for (const std::string& parent : Parents(directory))
            if (stat(parent.c_str(), &info) != 0 && !MakeOne(parent, reason)) return false;
    // Under MissingParents::Refuse, a missing parent shows up here as mkdir's own error.
    if (!MakeOne(directory, reason)) return false;
    // Looks again even after success, because MakeOne also accepts a directory that another
    // process has just made, and its owner has not been checked yet.
    if (stat(directory.c_str(), &info) != 0) {
        reason = "cannot look at " + directory + ": " + std::strerror(errno);
        return false;
    }
    return CheckExisting(directory, info, reason);
}

// The mode matters only when flags ask for a file to be created. A symbolic link at the last
// component makes open fail with ELOOP.
int OpenWithoutFollowing(const std::string& path, int flags, mode_t mode) {
    return open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

}  // namespace engine
