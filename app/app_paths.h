#pragma once
// Where the app keeps its log: $XDG_STATE_HOME/quorvel, else ~/.local/state/quorvel.
#include <string>

namespace app {

std::string StateDirectory();
// Creates the state directory and returns the log file's path (empty when it cannot be made).
std::string PrepareLogFile();

}  // namespace app
