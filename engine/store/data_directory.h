#pragma once
// Creating the data directory. DefaultDataDirectory itself is declared in prefs_store.h.
#include <string>

namespace engine {

// mkdir -p: creates `directory` and any missing parents (mode 0700, as the XDG
// base directory rules ask for). Returns false with a reason when a component
// cannot be created or exists as something other than a directory.
bool MakeDirectories(const std::string& directory, std::string& reason);

}  // namespace engine
