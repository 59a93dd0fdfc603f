// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagnostic log of one run of the app: the file in the state directory (see
// app_paths.h), headed by one line that says which run wrote what follows, and with
// --verbose every line on standard error too. The same in every mode.
#include <ctime>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "engine/core/file_log_sink.h"

namespace app {

// "== quorvel 0.1.0, headless, seed 42, 2026-12-24T21:40:05Z": the version, the
// mode, the seed when one was given, and the start in UTC.
std::string LogHeaderLine(const Options& options, std::time_t start);

// Opens the app's log for this run; says on standard error (once, in one line) when
// the file cannot be kept, and goes on without it.
std::unique_ptr<engine::FileLogSink> OpenAppLog(const Options& options);

}  // namespace app
