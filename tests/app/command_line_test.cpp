// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string_view>

#include "app/command_line.h"
#include "app/scene_registry.h"

using app::ParseCommandLine;
using app::RunMode;

namespace {

// Pins down how argument lists become run options, or the message that refuses them. The lists go
// straight to the parser without a program name, and the tests read back the options or the error
// text. One parameterised table looks for a telling fragment of the message; the other compares it
// whole and also covers accepted lines. The closing tests tie the version text to the build's
// version macro and the help text to the scene list and the source tree, which therefore has to be
// readable where the tests run.
TEST(CommandLine, ModesAndValues) {
    auto r = ParseCommandLine({"--headless", "--games", "100", "--seed", "1"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.mode, RunMode::Headless);
    EXPECT_EQ(r.options.games, 100);
    EXPECT_EQ(r.options.seed, 1u);
    // An empty line leaves the seed unset, which stays distinct from a seed of 0.
    EXPECT_FALSE(ParseCommandLine({}).options.seed.has_value());
    EXPECT_FALSE(r.options.continueGame);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--continue"}).options.continueGame);
    EXPECT_EQ(ParseCommandLine({}).options.mode, RunMode::Window);
    EXPECT_EQ(ParseCommandLine({"--demo"}).options.mode, RunMode::Demo);
    // Help replaces the mode asked for beside it; the two do not count as a clash.
    EXPECT_EQ(ParseCommandLine({"--headless", "--help"}).options.mode, RunMode::Help);
    auto s = ParseCommandLine({"--screenshot", "a.png", "--scene", "LobbyScene", "--after", "2.5"});
    ASSERT_TRUE(s.Ok()) << s.error;
    EXPECT_EQ(s.options.mode, RunMode::Screenshot);
    EXPECT_EQ(s.options.scene, "LobbyScene");
    EXPECT_FLOAT_EQ(s.options.after, 2.5f);
    EXPECT_EQ(ParseCommandLine({"--data-dir", "/tmp/q"}).options.dataDir, "/tmp/q");
}

TEST(CommandLine, HeadlessSeats) {
    const auto plain = ParseCommandLine({"--headless"});
    // Without --you, seat 0 is played by the autopilot.
    EXPECT_EQ(plain.options.you, app::SeatZeroPlayer::Autopilot);
    // Left empty when not given, so a caller can tell silence from an explicit "normal", which the
    // last check of this test expects as a value.
    EXPECT_FALSE(plain.options.opponents.has_value());
    EXPECT_FALSE(plain.options.duplicate);
    // Mixes the spaced and the "=" form on one line, so that both are seen to work side by side.
    const auto r = ParseCommandLine(
        {"--headless", "--you", "expert", "--opponents=expert", "--duplicate", "--seed", "3"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.you, app::SeatZeroPlayer::Expert);
    // Comparing the optional with a level also fails when it is empty, so no separate has_value
    // check is needed.
    EXPECT_EQ(r.options.opponents, OpponentLevel::Expert);
    EXPECT_TRUE(r.options.duplicate);
    EXPECT_EQ(ParseCommandLine({"--headless", "--you=normal"}).options.you, app::SeatZeroPlayer::Normal);
    EXPECT_EQ(ParseCommandLine({"--headless", "--opponents", "normal"}).options.opponents,
              OpponentLevel::Normal);
}

struct BadLine {
    std::vector<std::string> args;
    // Just a fragment of the expected message, so the wording around it can change without
    // touching the table.
    const char* errorPart;
};

// Empty on purpose: it gives the parameter its type and the suite the name that TEST_P and the
// table below share.
class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, SayWhatIsWrong) {
    auto r = ParseCommandLine(GetParam().args);
    // Stops here if the line was accepted, since there would be no message to search.
    ASSERT_FALSE(r.Ok());
    EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

// The "-3" and "-1" rows show that the word after an option is taken as its value even with a
// leading dash: the complaint is about the number, not about an unknown option. "12x" has to be
// refused whole, not read as 12, and 99999999999 is too big for a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(BadLine{{"--bogus"}, "unknown option '--bogus'"},
                      BadLine{{"--headless", "--games"}, "--games needs a value"},
                      BadLine{{"--headless", "--games", "0"}, "whole number from 1"},
                      BadLine{{"--headless", "--games", "-3"}, "whole number from 1"},
                      BadLine{{"--headless", "--games", "12x"}, "not '12x'"},
                      BadLine{{"--headless", "--games", "99999999999"}, "whole number"},
                      BadLine{{"--headless", "--seed", "abc"}, "--seed needs"},
                      BadLine{{"--headless", "--seed", "-1"}, "--seed needs"},
                      BadLine{{"--games", "3"}, "--games goes with --headless"},
                      BadLine{{"--headless", "--demo"}, "cannot be combined"},
                      BadLine{{"--screenshot", "x.png", "--after", "soon"}, "--after needs"},
                      BadLine{{"--data-dir", ""}, "--data-dir needs"}));

// Every way a line can go, in one table: the mode it runs or the one-line message
// it is refused with (the message names the option at fault).
struct Line {
    std::vector<std::string> args;
    // Refused rows carry W here as a filler; the test does not look at it when an error is
    // expected.
    RunMode mode;       // when accepted
    const char* error;  // the whole message when refused, else nullptr
};

// A fixture has one parameter type, so rows of type Line need their own beside CommandLineErrors.
class CommandLineTable : public ::testing::TestWithParam<Line> {};

TEST_P(CommandLineTable, RunsOrNamesTheFault) {
    const Line& line = GetParam();
    std::string text;
    // The joined line is for failure output, because gtest names the rows by index, which shifts
    // when a row is inserted earlier in the table.
    for (const std::string& a : line.args) text += a + " ";
    const auto r = ParseCommandLine(line.args);
    // The null pointer is what marks a row as accepted, so an accepted row must not carry an empty
    // string instead.
    if (line.error) {
        EXPECT_EQ(r.error, line.error) << text;
    } else {
        // EXPECT and not ASSERT, so a refused line still reports its mode as well.
        EXPECT_TRUE(r.Ok()) << text << ": " << r.error;
        EXPECT_EQ(r.options.mode, line.mode) << text;
    }
}

// Short names keep a table row on one line. H is taken by Headless, hence Help in full.
constexpr RunMode W = RunMode::Window, H = RunMode::Headless, D = RunMode::Demo,
                  S = RunMode::Screenshot, Help = RunMode::Help, V = RunMode::Version;

// Some rows work in pairs. An --after of 86400 is accepted and 86400.5 refused, so the upper bound
// is inclusive. --ver is refused because it begins both --version and --verbose, and "--" ends the
// options, which turns the --games after it into a stray argument. Clashing modes are named in the
// order given, whereas --duplicate comes before --continue in the message even when typed after
// it. A repeat counts across both forms of a value.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTable,
    ::testing::Values(
        // Both forms of a value, and the short help.
        Line{{"--headless", "--games=3"}, H, nullptr}, Line{{"--headless", "--games", "3"}, H, nullptr},
        Line{{"--seed=7", "--data-dir=/tmp/q"}, W, nullptr}, Line{{"-h"}, Help, nullptr},
        Line{{"--demo", "--seed", "1", "--verbose"}, D, nullptr},
        Line{{"--screenshot=a.png", "--scene=GameScene", "--after=86400"}, S, nullptr},
        Line{{"--screenshot", "a.png", "--scene", "CardDemoScene"}, S, nullptr},
        // --help and --version answer a well-formed line, in either order.
        Line{{"--version", "--headless"}, V, nullptr}, Line{{"--help", "--version"}, Help, nullptr},
        Line{{"--version", "--help"}, Help, nullptr},
        // An error wins over --help and --version, wherever it stands.
        Line{{"--version", "--bogus"}, W, "unknown option '--bogus'"},
        Line{{"--bogus", "--version"}, W, "unknown option '--bogus'"},
        Line{{"--help", "-x"}, W, "unknown option '-x'"},
        Line{{"stray"}, W, "unexpected argument 'stray'"},
        Line{{"--headless", "--", "--games"}, W, "unexpected argument '--games'"},
        Line{{"--headless=yes"}, W, "--headless takes no value"},
        Line{{"--ver"}, W, "ambiguous option '--ver' (--version, --verbose)"},
        Line{{"--headless", "--games"}, W, "--games needs a value"},
        Line{{"--seed"}, W, "--seed needs a value"},
        Line{{"--headless", "--games=0"}, W, "--games needs a whole number from 1 to 1000000, not '0'"},
        // Two ways of running, named as given.
        Line{{"--demo", "--screenshot", "a.png"}, W, "--demo and --screenshot cannot be combined"},
        Line{{"--screenshot", "a.png", "--demo"}, W, "--screenshot and --demo cannot be combined"},
        Line{{"--headless", "--screenshot", "f.png"}, W, "--headless and --screenshot cannot be combined"},
        Line{{"--headless", "--demo"}, W, "--headless and --demo cannot be combined"},
        // Options the chosen way of running would not use.
        Line{{"--scene", "LobbyScene"}, W, "--scene goes with --screenshot"},
        Line{{"--after", "2"}, W, "--after goes with --screenshot"},
        Line{{"--demo", "--after", "2"}, W, "--after goes with --screenshot"},
        Line{{"--headless", "--scene", "LobbyScene"}, W, "--scene goes with --screenshot"},
        Line{{"--screenshot", "a.png", "--games", "2"}, W, "--games goes with --headless"},
        Line{{"--demo", "--games", "2"}, W, "--games goes with --headless"},
        // Given twice.
        Line{{"--headless", "--games", "2", "--games=3"}, W, "--games is given more than once"},
        Line{{"--verbose", "--verbose"}, W, "--verbose is given more than once"},
        // Values out of bounds or unknown.
        Line{{"--screenshot", "s.png", "--scene", "nosuch"}, W,
             "--scene: no scene is called 'nosuch' (scenes: SplashScene, LobbyScene, GameScene, "
             "CardDemoScene)"},
        Line{{"--screenshot", "s.png", "--after", "86400.5"}, W,
             "--after needs a number of seconds from 0 to 86400, not '86400.5'"},
        Line{{"--screenshot", "s.png", "--after", "600000"}, W,
             "--after needs a number of seconds from 0 to 86400, not '600000'"},
        Line{{"--screenshot", "s.png", "--after", "1e30"}, W,
             "--after needs a number of seconds from 0 to 86400, not '1e30'"},
        Line{{"--screenshot", "s.png", "--after", "inf"}, W,
             "--after needs a number of seconds from 0 to 86400, not 'inf'"},
        Line{{"--screenshot", ""}, W, "--screenshot needs a file name"},
        // Seat 0's player and the computer seats' level.
        Line{{"--headless", "--you", "autopilot", "--opponents", "expert"}, H, nullptr},
        Line{{"--headless", "--duplicate", "--you=expert"}, H, nullptr},
        Line{{"--you", "expert"}, W, "--you goes with --headless"},
        Line{{"--demo", "--opponents", "expert"}, W, "--opponents goes with --headless"},
        Line{{"--screenshot", "a.png", "--duplicate"}, W, "--duplicate goes with --headless"},
        Line{{"--headless", "--you", "robot"}, W, "--you needs autopilot, normal or expert, not 'robot'"},
        Line{{"--headless", "--opponents", "hard"}, W, "--opponents needs normal or expert, not 'hard'"},
        Line{{"--headless", "--opponents"}, W, "--opponents needs a value"},
        Line{{"--headless", "--duplicate=2"}, W, "--duplicate takes no value"},
        Line{{"--headless", "--continue", "--duplicate"}, W,
             "--duplicate and --continue cannot be combined"}));

// Both parses stay inside one test so that they share a process, even under a runner that starts
// each test by itself.
TEST(CommandLine, TheSameLineParsesTheSameTwice) {
    // getopt_long keeps its place between calls; each parse starts afresh.
    for (int i = 0; i < 2; ++i) {
        const auto r = ParseCommandLine({"--headless", "--games=4"});
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.options.games, 4);
    }
}

TEST(CommandLine, TheVersionIsTheProjectVersion) {
    // The left side has to be a std::string: the macro comes from the build as a string literal,
    // and two literals cannot be joined with +.
    EXPECT_EQ(app::VersionText(), std::string("quorvel ") + QUORVEL_PROJECT_VERSION);
}

// Keeps the help text in step with the code by searching the sources themselves, so a newly read
// variable fails here until the help names it.
TEST(CommandLine, HelpListsTheScenesAndEveryEnvironmentVariableTheCodeReads) {
    const std::string help = app::UsageText();
    for (std::string_view scene : app::SceneNames())
        EXPECT_NE(help.find(scene), std::string::npos) << scene;
    // Every getenv("NAME") of the program's own code.
    const std::regex getenv(R"re(getenv\("([A-Z_]+)"\))re");
    // Counts reads, not distinct names: a variable read in two places adds two.
    int variables = 0;
    // A new top-level source folder has to be added here to be searched. One that is renamed or
    // removed makes the directory iterator throw, which fails the test.
    for (const char* folder : {"app", "engine", "common", "gameplay", "lobby", "scenes", "playing_card_sdk"}) {
        for (const auto& f : std::filesystem::recursive_directory_iterator(
                 std::filesystem::path(QUORVEL_SOURCE_DIR) / folder)) {
            if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
            std::ifstream in(f.path());
            // Reads the file whole; the empty braces stand for the end-of-stream iterator. The
            // text needs a name of its own because the matches below point into it.
            const std::string code((std::istreambuf_iterator<char>(in)), {});
            // The regex iterator keeps a pointer to the pattern too, so both must live as long as
            // the loop. A default-built iterator marks the end.
            for (auto m = std::sregex_iterator(code.begin(), code.end(), getenv); m != std::sregex_iterator(); ++m) {
                ++variables;
                // Group 1 is the name between the quotes, so for getenv("HOME") the help is
                // searched for HOME.
                EXPECT_NE(help.find((*m)[1].str()), std::string::npos)
                    << (*m)[1].str() << " (read in " << f.path().filename() << ") is not in --help";
            }
        }
    }
    // Guards against an empty pass: if the pattern stopped matching, the loop would check nothing
    // and the test would still succeed. At least six reads must be found.
    EXPECT_GT(variables, 5);
}

}  // namespace
