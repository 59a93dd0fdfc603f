#pragma once
// The command line of quorvel.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class RunMode { Window, Headless, Demo, Screenshot, Help, Version };

struct Options {
    RunMode mode = RunMode::Window;
    int games = 1;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string screenshotFile;
    std::string scene;
    float after = 0;
    bool verbose = false;
    // Headless: the first game continues the game saved in the data directory.
    bool continueGame = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the line was understood
    bool Ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
const char* VersionText();

}  // namespace app
