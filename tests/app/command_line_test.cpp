#include <gtest/gtest.h>

#include "app/command_line.h"

using app::ParseCommandLine;
using app::RunMode;

namespace {

TEST(CommandLine, ModesAndValues) {
    auto r = ParseCommandLine({"--headless", "--games", "100", "--seed", "1"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.options.mode, RunMode::Headless);
    EXPECT_EQ(r.options.games, 100);
    EXPECT_EQ(r.options.seed, 1u);
    EXPECT_FALSE(ParseCommandLine({}).options.seed.has_value());
    EXPECT_FALSE(r.options.continueGame);
    EXPECT_TRUE(ParseCommandLine({"--headless", "--continue"}).options.continueGame);
    EXPECT_EQ(ParseCommandLine({}).options.mode, RunMode::Window);
    EXPECT_EQ(ParseCommandLine({"--demo"}).options.mode, RunMode::Demo);
    EXPECT_EQ(ParseCommandLine({"--headless", "--help"}).options.mode, RunMode::Help);
    auto s = ParseCommandLine({"--screenshot", "a.png", "--scene", "LobbyScene", "--after", "2.5"});
    ASSERT_TRUE(s.Ok()) << s.error;
    EXPECT_EQ(s.options.mode, RunMode::Screenshot);
    EXPECT_EQ(s.options.scene, "LobbyScene");
    EXPECT_FLOAT_EQ(s.options.after, 2.5f);
    EXPECT_EQ(ParseCommandLine({"--data-dir", "/tmp/q"}).options.dataDir, "/tmp/q");
}

struct BadLine {
    std::vector<std::string> args;
    const char* errorPart;
};

class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, SayWhatIsWrong) {
    auto r = ParseCommandLine(GetParam().args);
    ASSERT_FALSE(r.Ok());
    EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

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

}  // namespace
