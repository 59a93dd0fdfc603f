// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uncaught_error.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace app {

namespace {

// Both handlers below end here. The flush pushes the terminal line out before the caller goes on
// to exit.
int Report(const std::string& what, std::ostream& terminal) {
    engine::Log::Error("quorvel stopped: ", what);
    terminal << "quorvel: stopped by an unexpected error: " << what << '\n';
    terminal.flush();
    return kUncaughtErrorStatus;
}

}  // namespace

int RunReportingUncaught(const std::function<int()>& body, std::ostream& terminal) {
    try {
        return body();
    } catch (const std::exception& e) {
        return Report(e.what(), terminal);
    } catch (...) {
        // Something thrown that is not a std::exception has no what() to ask, so a fixed text
        // stands in.
        return Report("an exception of unknown type", terminal);
    }
}

}  // namespace app
