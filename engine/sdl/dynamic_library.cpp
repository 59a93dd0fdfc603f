// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/dynamic_library.h"

#include <errno.h>

#include <cstdio>
#include <string>

namespace engine::sdl {

void ReportMissingLibrary(const LibraryNeed& need, const std::string& error) {
    // glibc's name of the running program, so the line reads like its other messages.
    const std::string line = std::string(need.file) + " could not be loaded (" + error + "); " + need.without +
                             ". Install it with: sudo apt install " + need.package;
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    std::fflush(stderr);
}

}  // namespace engine::sdl
