// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C and `kill` end every loop of the real program cleanly: the games played so
// far are printed and kept in the store, and the exit status says which signal it
// was. A screenshot asked for too far into the future is refused at once.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>

#include "common/player_stats_manager.h"
#include "engine/core/log.h"
#include "engine/store/prefs_store.h"
#include "tests/app/real_process.h"
#include "tests/app/sanitizer_build.h"

namespace {

using e2e::ProcessEnd;
using e2e::RealProcess;

constexpr double kStartLimit = e2e::kSanitizerBuild ? 60 : 20;
// From the signal to the end of the program: the game in progress is finished.
constexpr double kQuitLimit = e2e::kSanitizerBuild ? 30 : 10;

int GamesInStore(const std::string& dir) {
    engine::MemoryLogSink quiet;
    engine::ScopedLogSink scoped(&quiet);
    const std::unique_ptr<engine::PrefsStore> store = engine::OpenPrefsStore(dir);
    const std::vector<std::string> keys = PlayerStatsManager::DefaultKeys();
    return store->GetInt(keys[static_cast<std::size_t>(Statistics::GAME_COMPLETE)], 0);
}

int GameLines(const std::string& out) {
    const std::regex game(R"(^Game \d+: )", std::regex::multiline);
    return static_cast<int>(std::distance(std::sregex_iterator(out.begin(), out.end(), game), {}));
}

class HeadlessQuit : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessQuit, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

TEST_P(HeadlessQuit, EndsAfterTheGameInProgressWithItsTotalsAndTheStoreKept) {
    const int signal = GetParam();
    e2e::TempDir data;
    RealProcess games({"--headless", "--games", "1000000", "--seed", "9", "--data-dir", data.Path()});
    ASSERT_TRUE(games.Started());
    ASSERT_TRUE(games.WaitUntil([&] { return GameLines(games.Out()) >= 2; }, kStartLimit));
    games.Signal(signal);
    const ProcessEnd end = games.Wait(kQuitLimit);
    ASSERT_TRUE(end.ended) << "still playing " << kQuitLimit << " s after the signal";
    EXPECT_EQ(end.signal, 0) << "ended by the signal itself, not by quitting";
    EXPECT_EQ(end.exitCode, 128 + signal);
    EXPECT_EQ(end.err, std::string("quorvel: quit on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") +
                           "; progress is saved\n");
    const int played = GameLines(end.out);
    EXPECT_NE(end.out.find("Total over " + std::to_string(played) + " games: "), std::string::npos) << end.out;
    EXPECT_EQ(GamesInStore(data.Path()), played);
    EXPECT_NE(e2e::ReadWholeFile(games.LogPath()).find("  Quit on "), std::string::npos);
}

TEST(ScreenshotQuit, ASigtermBeforeThePictureEndsTheRunWithoutIt) {
#if !QUORVEL_HAS_SDL
    GTEST_SKIP() << "a build without the window has no screenshots";
#endif
    // Sent before the program runs, the signal arrives the moment it can take it:
    // before the day of frames is stepped, whatever the speed of the machine.
    e2e::TempDir dir;
    const std::string png = dir.Path() + "/late.png";
    RealProcess shot({"--screenshot", png, "--scene", "GameScene", "--after", "86400", "--data-dir",
                      dir.Path() + "/d"},
                     {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, {SIGTERM});
    const ProcessEnd end = shot.Wait(kStartLimit);
    ASSERT_TRUE(end.ended) << "still running after " << kStartLimit << " s";
    EXPECT_EQ(end.signal, 0) << "ended by the signal itself, not by quitting";
    EXPECT_EQ(end.exitCode, 128 + SIGTERM) << end.err;
    EXPECT_EQ(end.err, "quorvel: quit on SIGTERM; progress is saved\n");
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(ScreenshotQuit, BeyondADayIsRefusedAtOnce) {
    for (const char* after : {"600000", "1e30", "86401"}) {
        SCOPED_TRACE(after);
        const ProcessEnd end =
            e2e::RunQuorvel({"--screenshot", "never.png", "--after", after},
                            {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, kStartLimit);
        ASSERT_TRUE(end.ended) << "still running";
        EXPECT_EQ(end.exitCode, 2);
        EXPECT_EQ(end.err, std::string("quorvel: --after needs a number of seconds from 0 to 86400, not '") +
                               after + "'\nTry 'quorvel --help'.\n");
    }
}

}  // namespace
