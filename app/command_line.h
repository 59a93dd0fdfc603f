// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of quorvel.
//
// Parsed with getopt_long, so `--opt value` and `--opt=value` both work (and a
// unique prefix of a long option, as GNU programs accept). Every option is checked
// against the way of running it goes with: an option the chosen mode would not use,
// two ways of running at once, or an option given twice is an error that names it,
// whatever the order on the line. --help and --version answer only a line that is
// otherwise well formed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/opponent_level.h"

namespace app {

// Who plays seat 0 of a headless game: the autopilot through touches, or a computer
// seat at the normal or the expert level.
enum class SeatZeroPlayer { Autopilot, Normal, Expert };

enum class RunMode { Window, Headless, Demo, Screenshot, Help, Version };

// The longest moment --after may ask for: a day of the virtual clock.
inline constexpr double kLongestScreenshotDelay = 24 * 60 * 60;

struct Options {
    RunMode mode = RunMode::Window;
    int games = 1;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string screenshotFile;
    std::string scene;
    double after = 0;
    bool verbose = false;
    // Headless: the first game continues the game saved in the data directory.
    bool continueGame = false;
    // Headless: seat 0's player, the computer seats' level (unset: the stored
    // setting) and whether each deal is played a second time with a normal seat 0.
    SeatZeroPlayer you = SeatZeroPlayer::Autopilot;
    std::optional<OpponentLevel> opponents;
    bool duplicate = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
    bool Ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
// "quorvel " and the project version.
std::string VersionText();
// The mode's name as the log's header line gives it.
const char* ModeName(RunMode mode);

}  // namespace app
