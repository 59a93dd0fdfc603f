// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/game_result.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/log.h"

namespace {

// Pins how three seats' totals become a winner index and then the human's title, xp and flags.
// Each row feeds GetGameWinner's answer straight into GetGameResult, so a wrong index shows up in
// both halves. A tie at the top gives -1 only when seat 0 shares it: {16, 22, 22} goes to seat 1,
// the first of the tied. The second test fixes the log trace of the same walk over the seats.
TEST(GetGameWinner, TableOfTotals) {
    struct Case {
        std::array<int, 3> totals;
        int winner;
        const char* title;
        int xp;
        bool isWin;
    };
    const Case cases[] = {
        {{22, 20, 18}, 0, "You Win", 4, true},   {{20, 22, 18}, 1, "You Lose", 1, false},
        {{18, 20, 22}, 2, "You Lose", 1, false}, {{22, 22, 16}, -1, "Draw!", 3, false},
        {{20, 20, 20}, -1, "Draw!", 3, false},   {{22, 16, 22}, -1, "Draw!", 3, false},
        {{16, 22, 22}, 1, "You Lose", 1, false},  // the human is not among the tied
    };
    for (const auto& c : cases) {
        // Two digits per seat: {22, 20, 18} is traced as 222018.
        SCOPED_TRACE(c.totals[0] * 10000 + c.totals[1] * 100 + c.totals[2]);
        const int winner = rules::GetGameWinner(c.totals);
        EXPECT_EQ(winner, c.winner);
        const auto result = rules::GetGameResult(winner);
        EXPECT_EQ(result.title, c.title);
        EXPECT_EQ(result.xp, c.xp);
        EXPECT_EQ(result.isWin, c.isWin);
        EXPECT_EQ(result.isDraw, c.winner == -1);
    }
}

TEST(GetGameWinner, LogsEachSeatThenTheTopCount) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    const std::array<int, 3> totals{20, 22, 22};
    rules::GetGameWinner(totals);
    // Each seat's line shows the state before that seat is compared, hence the starting count of
    // -1. Seat 1's 22 beats 20 and takes the lead; seat 2's equal 22 does not.
    EXPECT_EQ(sink.Lines(),
              (std::vector<std::string>{
                  "__GetGameWinner: Player 0 winningPlayer = 0 winningPlayerScoreCount = -1 "
                  "_playerITotalScoreCount[i] = 20",
                  "__GetGameWinner: Player 1 winningPlayer = 0 winningPlayerScoreCount = 20 "
                  "_playerITotalScoreCount[i] = 22",
                  "__GetGameWinner: Player 2 winningPlayer = 1 winningPlayerScoreCount = 22 "
                  "_playerITotalScoreCount[i] = 22",
                  "__GetGameWinner: sameTopScoreCount len = 2",
              }));
}

}  // namespace
