// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The directories the program keeps its files in for the person running it: the
// data (the store), the state (the log) and the cache (rasterised pictures). Every
// one is found the same way, here and nowhere else, and made private to its owner.
//
// A directory is never placed in a shared one such as /tmp: another account could
// have put a symbolic link there that we would then write through.
#include <sys/types.h>

#include <string>

namespace engine {

enum class UserDirectoryKind { Data, State, Cache };

// The account's home: $HOME when it is an absolute path, else the home of the
// password database's entry for this user; empty when neither gives one.
std::string AccountHomeDirectory();

// $XDG_DATA_HOME, $XDG_STATE_HOME or $XDG_CACHE_HOME (only when absolute, as the
// XDG rules ask) followed by "/quorvel"; else the account's home followed by
// "/.local/share/quorvel", "/.local/state/quorvel" or "/.cache/quorvel". Empty when
// there is no home to put it in.
std::string DefaultUserDirectory(UserDirectoryKind kind);

enum class MissingParents {
    Refuse,  // like mkdir: only the last component is made (a place the person named)
    Create,  // like mkdir -p: for the default locations, whose parents may be missing
};

// Makes `directory` ready for private files: creates it (mode 0700) when missing,
// with its missing parents (also 0700) when `parents` says so, and refuses one that
// is not a directory or belongs to another user. False with a reason that names
// the path.
bool PreparePrivateDirectory(const std::string& directory, MissingParents parents,
                             std::string& reason);

// open(2) that never follows a symbolic link at the last component and whose
// descriptor is not inherited by programs started later. -1 with errno on failure.
int OpenWithoutFollowing(const std::string& path, int flags, mode_t mode = 0600);

}  // namespace engine
