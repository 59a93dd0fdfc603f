// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/game_result.h"

#include "engine/core/log.h"
#include "engine/core/text_catalog.h"

using engine::Log;

namespace rules {

// Finds the winning seat from the totals in two passes and turns that answer into the human seat's
// result. The first pass keeps the highest total, and its strict comparison leaves a tie with the
// lower seat. The second counts the seats on that total and notes whether seat 0 is among them,
// which decides between a draw and a winner.
int GetGameWinner(std::span<const int> totals) {
    int winningPlayer = 0;
    int winningPlayerScoreCount = -1;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        Log::Line("__GetGameWinner: Player ", i, " winningPlayer = ", winningPlayer,
                  " winningPlayerScoreCount = ", winningPlayerScoreCount,
                  " _playerITotalScoreCount[i] = ", totals[i]);
        if (totals[i] > winningPlayerScoreCount) {
            winningPlayerScoreCount = totals[i];
            winningPlayer = static_cast<int>(i);
        }
    }

    int sameTopScoreCount = 0;
    bool humanAtTop = false;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        if (totals[i] != winningPlayerScoreCount) continue;
        ++sameTopScoreCount;
        if (i == 0) humanAtTop = true;
    }
    Log::Line("__GetGameWinner: sameTopScoreCount len = ", sameTopScoreCount);

    // Totals 24, 24, 12 put seat 0 in a shared top and give a draw; 12, 24, 24 also share the top,
    // but seat 1 wins.
    if (sameTopScoreCount > 1 && humanAtTop) return kDrawWinner;
    return winningPlayer;
}

GameResult GetGameResult(int winner) {
    if (winner == kDrawWinner) return {engine::TrKey("Draw!"), 3, false, true};
    if (winner == 0) return {engine::TrKey("You Win"), 4, true, false};
    return {engine::TrKey("You Lose"), 1, false, false};
}

}  // namespace rules
