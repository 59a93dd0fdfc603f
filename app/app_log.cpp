// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_log.h"

#include <cstdio>

#include "app/app_paths.h"
#include "app/version.h"

namespace app {

namespace {

// Headless games run thousands of virtual frames a second: their lines are written
// at most this often (and error lines at once), not at each frame's end.
constexpr double kHeadlessFlushInterval = 0.005;

}  // namespace

std::string LogHeaderLine(const Options& options, std::time_t start) {
    std::string line = std::string("== quorvel ") + kVersion + ", " + ModeName(options.mode);
    if (options.seed) line += ", seed " + std::to_string(*options.seed);
    std::tm utc{};
    char when[32] = "?";
    if (gmtime_r(&start, &utc)) std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return line + ", " + when;
}

std::unique_ptr<engine::FileLogSink> OpenAppLog(const Options& options) {
    engine::FileLogOptions log;
    log.path = PrepareLogFile();
    log.copyToStandardError = options.verbose;
    log.header = LogHeaderLine(options, std::time(nullptr));
    if (options.mode == RunMode::Headless) log.flushInterval = kHeadlessFlushInterval;
    auto sink = std::make_unique<engine::FileLogSink>(std::move(log));
    if (!sink->IsOpen()) {
        const std::string why = sink->Problem().empty() ? "no state directory" : sink->Problem();
        std::fprintf(stderr, "quorvel: no log file (%s); going on without it\n", why.c_str());
    }
    return sink;
}

}  // namespace app
