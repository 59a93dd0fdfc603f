#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's word when progress cannot be kept, in a real window under Xvfb:
#  1. another copy holds the data directory: a message box says so, and quorvel
#     ends with status 1 without starting a game;
#  2. the data directory is a file: the box says "cannot keep progress in ..." and
#     the game starts only after "Play without saving" is clicked;
#  3. the same box answered with Escape (Quit): status 1, no game.
# Screenshots of the boxes go to $QUORVEL_SCREENSHOT_DIR when xwd and netpbm are there.
#
#   xvfb_store_message_test.sh PATH/TO/quorvel
#
# Exit 77 (skipped) when Xvfb, xdotool or xwininfo is missing, or the X server has no core
# fonts for SDL's message box (Debian: xfonts-base).
set -u

quorvel=${1:?usage: $0 PATH/TO/quorvel}
if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v xwininfo >/dev/null; then
    echo "SKIP: Xvfb, xdotool or xwininfo (x11-utils) is not installed"
    exit 77
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    tail -n 5 "$work"/*.err 2>/dev/null
    exit 1
}

# The server picks a display nobody uses and tells its number.
Xvfb -displayfd 5 -screen 0 1280x800x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.txt" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache"

shots=${QUORVEL_SCREENSHOT_DIR:-}
shoot() {  # NAME: the whole screen as NAME.png, when the tools are there
    [ -n "$shots" ] && command -v xwd >/dev/null && command -v pnmtopng >/dev/null || return 0
    mkdir -p "$shots"
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$shots/$1.png"
}

# The message box: a window named Quorvel while no game is drawn. Prints its id.
wait_for_box() {  # ERRFILE
    for _ in $(seq 200); do
        if grep -q "no message box could be shown" "$1" 2>/dev/null; then
            echo "SKIP: SDL could not show its message box here (no core X fonts? install xfonts-base)" >&2
            exit 77
        fi
        local id
        id=$(xwininfo -root -tree 2>/dev/null | awk '$2 == "\"Quorvel\":" {print $1; exit}')
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.05
    done
    fail "no message box appeared"
}

# Clicks the button whose centre is DX from the box's centre, 25 px above its bottom.
click_in_box() {  # WINDOW DX
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2 + $2)) $((Y + HEIGHT - 25)) click 1
}

# 1. A second copy.
"$quorvel" --headless --games 1000000 --data-dir "$work/data" >/dev/null 2>"$work/holder.err" &
holder=$!
pids+=("$holder")
for _ in $(seq 400); do [ "$(cat "$work/data/quorvel.lock" 2>/dev/null)" = "$holder" ] && break; sleep 0.05; done
"$quorvel" --data-dir "$work/data" >/dev/null 2>"$work/second.err" &
app=$!
pids+=("$app")
box=$(wait_for_box "$work/second.err")
sleep 0.3
shoot store_in_use_box
click_in_box "$box" 0
wait "$app"
status=$?
[ "$status" -eq 1 ] || fail "the second copy ended with $status, not 1"
grep -q "^quorvel: the data directory $work/data is in use by another copy of quorvel (process $holder)$" \
    "$work/second.err" || fail "the second copy did not name the directory in use"
kill "$holder"

# 2. A data directory where nothing can be kept; the person plays on.
echo "not a directory" >"$work/afile"
QUORVEL_FRAME_LOG="$work/frames" "$quorvel" --data-dir "$work/afile" >/dev/null 2>"$work/file.err" &
app=$!
pids+=("$app")
box=$(wait_for_box "$work/file.err")
sleep 0.3
shoot store_cannot_keep_box
[ -e "$work/frames" ] && grep -q first-frame "$work/frames" && fail "the game started before the box was answered"
grep -q "^quorvel: cannot keep progress in $work/afile: $work/afile exists and is not a directory$" \
    "$work/file.err" || fail "the terminal did not get the sentence"
# "Play without saving" is the right of the two buttons.
click_in_box "$box" 80
for _ in $(seq 400); do grep -qs first-frame "$work/frames" && break; sleep 0.05; done
grep -qs first-frame "$work/frames" || fail "the game did not start after Play without saving"
sleep 1
shoot store_played_without_saving
kill -TERM "$app"
wait "$app"
status=$?
# SIGTERM ends a window cleanly with 128 + 15.
[ "$status" -eq 143 ] || fail "the game played without saving ended with $status, not 143"

# 3. The same box, answered with Escape.
QUORVEL_FRAME_LOG="$work/frames3" "$quorvel" --data-dir "$work/afile" >/dev/null 2>"$work/quit.err" &
app=$!
pids+=("$app")
box=$(wait_for_box "$work/quit.err")
sleep 0.3
xdotool windowfocus --sync "$box" key Escape 2>/dev/null || click_in_box "$box" -80
wait "$app"
status=$?
[ "$status" -eq 1 ] || fail "quitting at the box ended with $status, not 1"
[ -e "$work/frames3" ] && grep -q first-frame "$work/frames3" && fail "a game started after Quit"
echo "PASS"
