// SPDX-License-Identifier: GPL-3.0-or-later
// What the real program says and does at its start: a wrong command line, and a
// start without a display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/real_process.h"
#include "tests/app/sanitizer_build.h"

namespace {

using e2e::ProcessEnd;
using e2e::RunQuorvel;

// The sanitizer build starts several times slower.
constexpr double kStartLimit = e2e::kSanitizerBuild ? 60 : 20;

// Both orders are run because --version alone prints and exits with 0: a parser acting on each
// option as it met it would pass with --bogus first and fail with --version first. The whole error
// text is compared, so a second complaint fails too.
TEST(ProgramStart, AWrongLineSaysOneThingAndPointsToHelp) {
    const ProcessEnd versionFirst = RunQuorvel({"--version", "--bogus"});
    const ProcessEnd bogusFirst = RunQuorvel({"--bogus", "--version"});
    for (const ProcessEnd& end : {versionFirst, bogusFirst}) {
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.exitCode, 2);
        EXPECT_EQ(end.err, "quorvel: unknown option '--bogus'\nTry 'quorvel --help'.\n");
        EXPECT_EQ(end.out, "");
    }
    // Each option is known by itself; the pair is refused with the same status 2 and help hint as
    // an unknown option.
    const ProcessEnd conflict = RunQuorvel({"--demo", "--screenshot", "a.png"});
    EXPECT_EQ(conflict.exitCode, 2);
    EXPECT_EQ(conflict.err, "quorvel: --demo and --screenshot cannot be combined\nTry 'quorvel --help'.\n");
}

TEST(ProgramStart, VersionAndHelpGoToStandardOutput) {
    const ProcessEnd version = RunQuorvel({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("quorvel ") + QUORVEL_PROJECT_VERSION + "\n");
    const ProcessEnd help = RunQuorvel({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.starts_with("usage: quorvel [options]\n")) << help.out;
    EXPECT_NE(help.out.find("Scenes: "), std::string::npos);
    EXPECT_EQ(help.err, "");
}

// In the environment, std::nullopt stands for an absent variable and "" for one that is set but
// empty; the cases cover both.
struct NoDisplay {
    const char* what;
    std::vector<std::string> args;
    e2e::RealProcess::Environment environment;
    // GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
    // instead of raw bytes.
    friend void PrintTo(const NoDisplay& d, std::ostream* os) { *os << d.what; }
};

class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

// Every start that would open a window, with nothing to show it on.
INSTANTIATE_TEST_SUITE_P(
    Starts, WithoutADisplay,
    ::testing::Values(
        NoDisplay{"no display variable", {}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}},
        NoDisplay{"empty variables", {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}},
        NoDisplay{"the demo", {"--demo"}, {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}},
        // A display named but out of reach: SDL would fall back to offscreen.
        NoDisplay{"an unreachable display",
                  {},
                  {{"DISPLAY", ":31999"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}}},
        NoDisplay{"the offscreen driver asked for",
                  {},
                  {{"DISPLAY", ":31999"}, {"SDL_VIDEODRIVER", "offscreen"}}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "the demo" becomes
        // "the_demo". Labels must still differ after the replacement.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_P(WithoutADisplay, SaysSoAndEndsAtOnce) {
    const ProcessEnd end = RunQuorvel(GetParam().args, GetParam().environment, kStartLimit);
    // A program that kept running without a visible window fails here, before the exit code of an
    // unfinished process is looked at.
    ASSERT_TRUE(end.ended) << "still running after " << kStartLimit << " s";
    EXPECT_EQ(end.exitCode, 1);
    // Searched for, not compared whole, so other lines on standard error are tolerated.
    EXPECT_NE(end.err.find("quorvel: no display; try --headless\n"), std::string::npos) << end.err;
}

TEST(ProgramStart, AScreenshotNeedsNoDisplay) {
#if !QUORVEL_HAS_SDL
    // GTEST_SKIP returns from the test, so nothing below runs in such a build, though it must
    // still compile.
    GTEST_SKIP() << "a build without the window has no screenshots";
#endif
    e2e::TempDir dir;
    const std::string png = dir.Path() + "/lobby.png";
    const ProcessEnd end = RunQuorvel({"--screenshot", png, "--scene", "LobbyScene", "--data-dir", dir.Path() + "/d"},
                                      {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
                                      kStartLimit);
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.exitCode, 0) << end.err;
    // A missing file makes file_size throw, which also fails the test; the lower bound rejects an
    // empty picture.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
