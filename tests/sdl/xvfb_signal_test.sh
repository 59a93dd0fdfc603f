#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window under Xvfb ends cleanly on Ctrl+C (SIGINT) and on `kill` (SIGTERM) while
# it sleeps in the idle lobby, with the exit status a shell expects (130, 143); and a
# named pipe planted in the picture cache under every entry's name does not hold up
# the next start.
#
#   xvfb_signal_test.sh PATH/TO/quorvel
#
# Exit 77 (skipped) only when Xvfb is missing.
set -u
# Job control: without it a script's background jobs start with SIGINT ignored,
# and the game rightly keeps an ignored signal ignored.
set -m

quorvel=${1:?usage: $0 PATH/TO/quorvel}
limit=${QUORVEL_SIGNAL_LIMIT:-60}  # seconds for a start to reach the lobby

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi

source "$(dirname "$0")/xvfb_display.sh"  # $work, cleanup, fail, start_xvfb

start_xvfb "$work/xvfb.txt" || fail "no free display for Xvfb"
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
if [ -n "${QUORVEL_SANITIZED:-}" ]; then
    export SDL_RENDER_DRIVER=software SDL_RENDER_BATCHING=1 SDL_FRAMEBUFFER_ACCELERATION=0
fi
log=$work/state/quorvel/quorvel.log
pictures=$work/cache/quorvel/pictures

# Starts the game, waits for its lobby and for the window to go idle, sends SIGNAL
# and expects the status.
run_and_signal() {  # SIGNAL STATUS
    rm -f "$log"
    "$quorvel" --data-dir "$work/store" >"$work/out.txt" 2>"$work/err.txt" &
    app_pid=$!
    local start=$SECONDS
    until grep -q "__XPLevel: Level 0 total target XP is 0" "$log" 2>/dev/null; do
        kill -0 "$app_pid" 2>/dev/null || fail "quorvel ended before the lobby"
        [ $((SECONDS - start)) -lt "$limit" ] || fail "no lobby within ${limit}s"
        sleep 0.1
    done
    # The lobby's count-up and fades are over within two seconds; then the loop
    # sleeps until input.
    sleep 3
    kill -"$1" "$app_pid"
    local waited=0
    while kill -0 "$app_pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    kill -0 "$app_pid" 2>/dev/null && fail "still running 10 s after $1"
    wait "$app_pid"
    local status=$?
    app_pid=
    [ "$status" -eq "$2" ] || fail "status $status after $1, not $2"
    grep -q "^  Quit on $1\.$" "$log" || fail "the log does not say it quit on $1"
    grep -q "^quorvel: quit on $1; progress is saved$" "$work/err.txt" || fail "nothing said on the terminal"
    echo "$1: ended with $status after $((SECONDS - start))s"
}

run_and_signal SIGINT 130
[ -f "$work/store/prefs.sqlite3" ] || fail "no store after quitting"

# Every cached picture replaced by a named pipe of the same name.
entries=$(find "$pictures" -name '*.px' 2>/dev/null | wc -l)
[ "$entries" -gt 0 ] || fail "the first start left no cached pictures in $pictures"
for f in "$pictures"/*.px; do
    rm -f "$f" && mkfifo "$f" || fail "could not plant a pipe at $f"
done
echo "planted $entries named pipes in the picture cache"
run_and_signal SIGTERM 143
echo "PASS"
