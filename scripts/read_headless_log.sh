#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# read_headless_log.sh LOG...: reads whole games back from quorvel's diagnostic log,
# without the program: the tricks each seat took (one "__PlayerTrickWinAnimation:
# winnerIndex = S" per trick) and the result (the XP the game over added: 4 for a
# win, 3 for a draw, 1 for a loss). Prints one line per game, as
# `quorvel --headless` does:
#
#   Game 1: You 27, Seat 1 20, Seat 2 13 - You Win
#
# Give the files oldest first (quorvel.log.1 quorvel.log); a run's header line
# ("== quorvel ...") starts the count of games again. A game without its end (a
# run stopped in the middle) is not printed.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 LOG..." >&2; exit 2; }
awk '
/^== quorvel / { game = 0; open = 0; next }
/^  LogEvent\(_\): Game_Start$/ { ++game; open = 1; t[0] = t[1] = t[2] = 0; xp = ""; next }
/^  __PlayerTrickWinAnimation: winnerIndex = [0-2]$/ { ++t[$NF]; next }
/^  __AddXpCount: addCount = / { xp = $NF; next }
/^  LogEvent\(_\): Game_End$/ && open {
    result = xp == 4 ? "You Win" : xp == 3 ? "Draw!" : xp == 1 ? "You Lose" : "no result (XP " xp ")"
    printf "Game %d: You %d, Seat 1 %d, Seat 2 %d - %s\n", game, t[0], t[1], t[2], result
    open = 0
}
' "$@"
