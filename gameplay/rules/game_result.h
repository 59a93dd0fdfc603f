// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end of a game: who won on the totals, and what that means for the human seat.
#include <span>
#include <string_view>

namespace rules {

inline constexpr int kDrawWinner = -1;

// The first seat holding the highest total; -1 (a draw) when more than one seat
// holds it and the human seat (0) is among them. A tie between the two computer seats
// above the human is not a draw: the lower-numbered computer seat wins.
// Writes one "__GetGameWinner: Player ..." line per seat scanned (the values as they
// stand when that seat is compared), then "__GetGameWinner: sameTopScoreCount len = ".
// Empty totals: seat 0.
int GetGameWinner(std::span<const int> totals);

struct GameResult {
    std::string_view title;  // "You Win", "You Lose" or "Draw!"
    int xp;                  // 4, 1 or 3
    bool isWin;              // the human seat alone won: counts GAME_WIN and "Game_Win"
    bool isDraw;
};

// The result for the human seat given GetGameWinner's answer.
GameResult GetGameResult(int winner);

}  // namespace rules
