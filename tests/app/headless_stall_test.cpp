// SPDX-License-Identifier: GPL-3.0-or-later
// A headless run whose game can no longer move fails that game at once with status 1
// and the stall line in the log; what escapes every handler ends the process with a
// message instead of an abort.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "app/headless_games.h"
#include "app/uncaught_error.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "scenes/game_scene.h"
#include "tests/scenes/broken_table.h"

using game::PlayerAndAI;

namespace {

TEST(HeadlessStall, AGameWithASeatThatNeverAnswersFailsTheRun) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    engine::Engine engine;
    // The table as the game builds it, with seat 1 left bare: it answers nothing.
    engine.RegisterScene(kGameSceneName, [](engine::Element& root) {
        BuildGameScene(root);
        brokentable::ReplaceSeat<PlayerAndAI>(root, 1);
    });
    std::ostringstream out;
    EXPECT_EQ(app::PlayHeadlessGames(engine, 3, out), 1);
    EXPECT_TRUE(out.str().starts_with("Game 1: stalled\n")) << out.str();
    EXPECT_EQ(out.str().find("Game 2"), std::string::npos) << out.str();
    EXPECT_TRUE(sink.Errors().size() == 1u && sink.Errors()[0] == "game stalled in round 1, trick 1");
    // Reported as soon as the table stopped, not after the hour a game is given.
    EXPECT_LT(engine.GetTime().time, 120);
    engine.Shutdown();
}

TEST(UncaughtError, EndsWithAMessageAndStatusOne) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    std::ostringstream terminal;
    EXPECT_EQ(app::RunReportingUncaught([]() -> int { throw std::out_of_range("vector::at"); },
                                        terminal),
              app::kUncaughtErrorStatus);
    EXPECT_EQ(terminal.str(), "quorvel: stopped by an unexpected error: vector::at\n");
    EXPECT_EQ(sink.Errors(), std::vector<std::string>{"quorvel stopped: vector::at"});

    terminal.str("");
    EXPECT_EQ(app::RunReportingUncaught([]() -> int { throw 7; }, terminal), 1);
    EXPECT_EQ(terminal.str(), "quorvel: stopped by an unexpected error: an exception of unknown type\n");

    terminal.str("");
    EXPECT_EQ(app::RunReportingUncaught([] { return 2; }, terminal), 2);
    EXPECT_TRUE(terminal.str().empty());
}

}  // namespace
