// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last resort for an exception that no part of the game handled (one thrown out
// of a callback): instead of std::terminate's bare abort, the stack unwinds (every
// destructor runs, so the store commits what was written), an error line goes to the
// log and one line to the terminal, and the process exits with status 1.
#include <functional>
#include <ostream>

namespace app {

inline constexpr int kUncaughtErrorStatus = 1;

// Runs `body` and returns its status, or kUncaughtErrorStatus after reporting what
// escaped it on `terminal`.
int RunReportingUncaught(const std::function<int()>& body, std::ostream& terminal);

}  // namespace app
