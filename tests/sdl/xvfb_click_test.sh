#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one whole game of quorvel in a real window under Xvfb, through real mouse
# clicks (xdotool) at the places where the app says its cards and buttons are drawn
# (see app/click_targets.h), then goes to the lobby and quits through the back panel.
# Passes when the game reached its score card and the app ended by itself with 0.
#
#   xvfb_click_test.sh PATH/TO/quorvel
#
# Exit 77 (skipped) only when Xvfb or xdotool is missing.
set -u

quorvel=${1:?usage: $0 PATH/TO/quorvel}
seed=${QUORVEL_CLICK_SEED:-3}
# Game time runs this many times real time; the whole game takes about four minutes of it.
speed=${QUORVEL_CLICK_SPEED:-20}
limit=${QUORVEL_CLICK_LIMIT:-240}  # seconds of real time for the whole run

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
    echo "SKIP: Xvfb or xdotool is not installed"
    exit 77
fi

source "$(dirname "$0")/xvfb_display.sh"  # $work, cleanup, fail, start_xvfb

start_xvfb "$work/xvfb.txt"
[ -n "$display" ] || fail "no free display for Xvfb"
export DISPLAY=$display
export SDL_AUDIODRIVER=dummy
# Mesa's CPU rasteriser starts a thread per core; two draw this window well enough.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
# Under the address sanitizer: Mesa unloads its driver before the leak checker runs,
# so the driver's own allocations look leaked from an unknown module, which no
# suppression can name. SDL's software renderer and framebuffer keep Mesa out; the
# game, its input and its drawing code run the same.
if [ -n "${QUORVEL_SANITIZED:-}" ]; then
    export SDL_RENDER_DRIVER=software SDL_RENDER_BATCHING=1 SDL_FRAMEBUFFER_ACCELERATION=0
fi
# The app's log and store stay in the scratch folder.
export XDG_STATE_HOME=$work/state XDG_DATA_HOME=$work/data

mkfifo "$work/out.fifo"
QUORVEL_CLICK_TARGETS=GameScene QUORVEL_CLICK_CLOCK=$speed \
    "$quorvel" --seed "$seed" --data-dir "$work/store" >"$work/out.fifo" 2>"$work/err.txt" &
app_pid=$!
exec 3<"$work/out.fifo"

window=$(timeout 30 xdotool search --sync --name '^Quorvel$' | head -n 1)
[ -n "$window" ] || fail "the window did not appear"

start=$SECONDS
block=0 first=
game_over= title= quitting= in_lobby= escapes=0
declare -A clicks=()

click() {  # kind x y
    xdotool mousemove --window "$window" "$2" "$3" click 1 || fail "xdotool could not click"
    clicks[$1]=$((${clicks[$1]:-0} + 1))
}

back_key() {
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key Escape
    escapes=$((escapes + 1))
}

while :; do
    remaining=$((limit - (SECONDS - start)))
    [ "$remaining" -gt 0 ] || fail "the game did not end within ${limit}s"
    IFS= read -r -t 5 line <&3
    got=$?
    if [ "$got" -ne 0 ]; then
        # End of output: the app has ended (a status above 128 is only the timeout).
        [ "$got" -gt 128 ] || break
        # In the lobby after the game, the back key may have come before the scene
        # listened for it: press it again.
        if [ -n "$game_over" ] && [ -n "$in_lobby" ] && [ -z "$quitting" ] && [ "$escapes" -lt 5 ]; then back_key; fi
        continue
    fi
    echo "$line" >>"$work/out.txt"
    set -- $line
    case "${1:-}" in
        SCENE)
            in_lobby=
            if [ "${2:-}" = LobbyScene ]; then
                in_lobby=1
                [ -n "$game_over" ] && back_key
            fi
            ;;
        GAMEOVER)
            game_over=1
            shift
            title="$*"
            ;;
        TARGET)
            if [ "$2" != "$block" ]; then
                block=$2
                first="$3 $4 $5"
            fi
            ;;
        READY)
            read -r kind x y <<<"$first"
            # Before the game's end only the game is played; then the lobby, then quit.
            if [ "$kind" = quit ] && [ -z "$game_over" ]; then fail "the back panel opened during the game"; fi
            click "$kind" "$x" "$y"
            [ "$kind" = quit ] && quitting=1
            ;;
    esac
done

wait "$app_pid"
status=$?
app_pid=
exec 3<&-

summary=""
for kind in "${!clicks[@]}"; do summary+=" $kind=${clicks[$kind]}"; done
echo "clicks:$summary; result: ${title:-none}; $((SECONDS - start))s"

[ -n "$game_over" ] || fail "the score card of the game's end never showed"
case "$title" in "You Win" | "You Lose" | "Draw!") ;; *) fail "unexpected result title '$title'" ;; esac
# Ten tricks in each of six rounds, each with one card of the human's.
[ "${clicks[card]:-0}" -eq 60 ] || fail "the human played ${clicks[card]:-0} cards, not 60"
[ "${clicks[next]:-0}" -eq 5 ] || fail "next round pressed ${clicks[next]:-0} times, not 5"
# The human sets trump when seat 2 deals: rounds 1 and 4.
[ "${clicks[confirm]:-0}" -eq 2 ] || fail "trump confirmed ${clicks[confirm]:-0} times, not 2"
[ -n "$quitting" ] || fail "the app was never quit through the back panel"
[ "$status" -eq 0 ] || fail "quorvel ended with status $status"
# The game's log: the whole game is in it, and the table never waited in silence.
logs=$(find "$work/state" -name 'quorvel.log*' -type f)
[ -n "$logs" ] && grep -q '__GivePlayingCard 0: Get Card' $logs || fail "the log does not hold the game"
if grep -h 'stalled' $logs; then fail "the log says the game stalled"; fi

# Pictures of the scenes drawn by the x11 driver on this display (the other tests take
# theirs offscreen), kept where the build keeps its screenshots.
shots=${QUORVEL_SCREENSHOT_DIR:-$work/shots}
mkdir -p "$shots"
png_size() {  # FILE -> "width height" from the PNG header
    od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}'
}
for shot in "x11_splash SplashScene 0.5" "x11_lobby LobbyScene 1" "x11_game_trump_panel GameScene 8" \
            "x11_card_demo CardDemoScene 2"; do
    read -r name scene after <<<"$shot"
    SDL_VIDEODRIVER=x11 "$quorvel" --seed "$seed" --data-dir "$work/store" \
        --screenshot "$shots/$name.png" --scene "$scene" --after "$after" >>"$work/out.txt" 2>>"$work/err.txt" ||
        fail "no x11 screenshot of $scene"
    [ "$(png_size "$shots/$name.png")" = "1280 720" ] || fail "$name.png is not 1280 x 720"
    # A blank or single-colour picture compresses to a few hundred bytes.
    [ "$(stat -c %s "$shots/$name.png")" -gt 20000 ] || fail "$name.png looks empty"
done
echo "x11 screenshots in $shots"
echo "PASS"
