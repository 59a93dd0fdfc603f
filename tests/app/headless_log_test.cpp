// SPDX-License-Identifier: GPL-3.0-or-later
// The diagnostic log of real headless runs: written to the state directory with one
// header line, copied whole to standard error with --verbose, the printed results
// unchanged, and the games read back from the log alone (scripts/read_headless_log.sh)
// agreeing with what was printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include "tests/app/real_process.h"
#include "tests/app/sanitizer_build.h"

namespace {

using e2e::ProcessEnd;
using e2e::RealProcess;

constexpr double kRunLimit = e2e::kSanitizerBuild ? 120 : 30;
constexpr const char* kGames = "6";
constexpr const char* kSeed = "2412";

std::string GameLinesOf(const std::string& out) {
    std::istringstream in(out);
    std::string result;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Game ")) result += line + "\n";
    return result;
}

// What the reading script makes of log files.
std::string ReadBack(const std::string& files, const std::string& scratch) {
    const std::string script = std::string(QUORVEL_SOURCE_DIR) + "/scripts/read_headless_log.sh";
    const std::string command = "bash '" + script + "' " + files + " > '" + scratch + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return e2e::ReadWholeFile(scratch);
}

TEST(HeadlessLog, VerboseCopiesTheWholeLogAndTheLogAgreesWithTheResults) {
    RealProcess quiet({"--headless", "--games", kGames, "--seed", kSeed});
    const ProcessEnd plain = quiet.Wait(kRunLimit);
    RealProcess verbose({"--headless", "--games", kGames, "--seed", kSeed, "--verbose"});
    const ProcessEnd loud = verbose.Wait(kRunLimit);
    ASSERT_TRUE(plain.ended && loud.ended);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(loud.exitCode, 0) << loud.err.substr(0, 2000);

    // The results on standard output are the same with or without the log's copy.
    EXPECT_EQ(loud.out, plain.out);
    EXPECT_EQ(plain.err, "");

    // One header line, then the lines; standard error has the very same bytes.
    const std::string log = e2e::ReadWholeFile(verbose.LogPath());
    EXPECT_EQ(loud.err, log);
    EXPECT_EQ(e2e::ReadWholeFile(quiet.LogPath()).size(), log.size());
    EXPECT_TRUE(std::regex_search(
        log.substr(0, log.find('\n') + 1),
        std::regex(std::string(R"(^== quorvel [0-9.]+, headless, seed )") + kSeed +
                   R"(, \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\n$)")))
        << log.substr(0, 200);
    EXPECT_EQ(log.find("\n== "), std::string::npos) << "a second header line";
    // Every line is a whole one with its level's tag.
    std::istringstream lines(log.substr(log.find('\n') + 1));
    for (std::string line; std::getline(lines, line);)
        ASSERT_TRUE(line.starts_with("  ") || line.starts_with("E ")) << line;

    // Read back from the log alone, the games are the printed ones.
    const std::string printed = GameLinesOf(loud.out);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), std::atoi(kGames));
    EXPECT_EQ(ReadBack("'" + verbose.LogPath() + "'", verbose.Home() + "/read.txt"), printed);
}

}  // namespace
