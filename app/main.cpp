// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel: the command line, then the chosen way of running.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run.h"
#include "app/uncaught_error.h"
#include "engine/sdl/leak_suppressions.h"

// Ends a malformed command line with status 2, before any log or store is opened; otherwise the
// run's own status becomes the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "quorvel: %s\nTry 'quorvel --help'.\n", parsed.error.c_str());
        return 2;
    }
    // Run wraps only its logged part this way; this outer call also covers the steps before it,
    // such as opening the log.
    return app::RunReportingUncaught([&] { return app::Run(parsed.options); }, std::cerr);
}
