// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/damaged_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

// Moves a damaged database file and its companions to a free, time-stamped name beside the
// original. The caller first lists the companions with CompanionSuffixesPresent, then passes that
// list to MoveDamagedFileAside, which renames those listed and unlinks the rest. An empty return
// means failure, with the cause in `reason`.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool Exists(const std::string& path) {
    struct stat info{};
    // lstat does not follow links, so a dangling symlink still counts as taken; an lstat that
    // fails for whatever cause counts as absent.
    return lstat(path.c_str(), &info) == 0;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// rename replaces an existing target without warning, so the name and its suffixed forms must all
// be unused.
bool NameIsFree(const std::string& name) {
    if (Exists(name)) return false;
    for (const char* suffix : kCompanionSuffixes)
        if (Exists(name + suffix)) return false;
    return true;
}

std::string FreeAsideName(const std::string& path) {
    const std::string base = path + ".damaged-" + TimeStamp();
    std::string name = base;
    for (int n = 2; !NameIsFree(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

std::vector<std::string> CompanionSuffixesPresent(const std::string& path) {
    std::vector<std::string> present;
    for (const char* suffix : kCompanionSuffixes)
        if (Exists(path + suffix)) present.push_back(suffix);
    return present;
}

std::string MoveDamagedFileAside(const std::string& path, const std::vector<std::string>& found,
                                 std::string& reason) {
    const std::string aside = FreeAsideName(path);
    // Companions go first: a stale -wal left beside a fresh file would be replayed
    // into it. Killed half-way, the damaged file is still in place and found again.
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        if (!Exists(companion)) continue;
        // Unlisted companions, and listed ones whose rename fails, fall through to unlink, so the
        // errno reported below is unlink's.
        if (Contains(found, suffix) && std::rename(companion.c_str(), (aside + suffix).c_str()) == 0)
            continue;
        if (unlink(companion.c_str()) == 0) continue;
        reason = "cannot clear " + companion + ": " + std::strerror(errno);
        return {};
    }
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        reason = "cannot move " + path + " aside: " + std::strerror(errno);
        return {};
    }
    return aside;
}

}  // namespace engine
