// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the app keeps its log: $XDG_STATE_HOME/quorvel, else ~/.local/state/quorvel
// (engine/core/user_directories.h finds it, as it finds the data and the cache).
#include <string>

namespace app {

std::string StateDirectory();
// Creates the state directory and returns the log file's path (empty when it cannot be made).
std::string PrepareLogFile();
// `directory` once made and found to be ours (user_directories.h), else empty: a
// directory that cannot be trusted (another user's) is not used at all.
std::string PreparedPrivateDirectory(const std::string& directory);

}  // namespace app
