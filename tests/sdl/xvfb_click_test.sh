#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays one whole game of quorvel in a real window under Xvfb, through real mouse
# clicks (xdotool) at the places where the app says its cards and buttons are drawn
# (see app/click_targets.h), then goes to the lobby and quits through the back panel.
# Its window is moved and resized on the way; then a second game on the same data
# directory is played by key presses alone (at the Very fast speed), in a window that
# must open where the first was left, looking at the last trick with L held on the way.
# Passes when both games reached their score card and the app ended by itself with 0
# each time.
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

# play_game MODE: one whole game from the game scene to the lobby, where the app is
# quit through the back panel. MODE "clicks" answers every screen with a mouse click;
# "keys" presses the keys the app names for it (KEYS lines: a card's digit, or Right
# presses to the focus and Return; Escape for the back panel), and clicks only the
# advertisement's close button after the game. Sets `window`, `status`, `title`,
# `quitting`, `game_over`, and counts the answers by kind in `clicks` and `keyed`.
play_game() {
    local mode=$1 line got remaining kind x y
    local block=0 first= keys_block= keys=
    game_over= title= quitting= in_lobby= escapes=0
    clicks=() keyed=()
    rm -f "$work/out.fifo"
    mkfifo "$work/out.fifo"
    QUORVEL_CLICK_TARGETS=GameScene QUORVEL_CLICK_CLOCK=$speed \
        "$quorvel" --seed "$seed" --data-dir "$work/store" >"$work/out.fifo" 2>"$work/err.txt" &
    app_pid=$!
    exec 3<"$work/out.fifo"

    window=$(timeout 30 xdotool search --sync --name '^Quorvel$' | head -n 1)
    [ -n "$window" ] || fail "the window did not appear"
    [ -n "${on_window:-}" ] && "$on_window"

    start=$SECONDS
    while :; do
        remaining=$((limit - (SECONDS - start)))
        [ "$remaining" -gt 0 ] || fail "the game did not end within ${limit}s ($mode)"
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
            KEYS)
                keys_block=$2
                shift 2
                keys="$*"
                ;;
            READY)
                read -r kind x y <<<"$first"
                # Before the game's end only the game is played; then the lobby, then quit.
                if [ "$kind" = quit ] && [ -z "$game_over" ]; then fail "the back panel opened during the game"; fi
                if [ "$mode" = keys ] && [ "$keys_block" = "$2" ]; then
                    # At the second card, the first trick lies on its winner's pile: L
                    # held shows it, and letting go puts it away.
                    [ "$kind" = card ] && [ "${keyed[card]:-0}" -eq 1 ] && hold_l
                    press "$kind" $keys
                else
                    click "$kind" "$x" "$y"
                fi
                [ "$kind" = quit ] && quitting=1
                ;;
        esac
    done

    wait "$app_pid"
    status=$?
    app_pid=
    exec 3<&-
    local summary=""
    for kind in "${!clicks[@]}"; do summary+=" $kind=${clicks[$kind]}"; done
    summary+=";"
    for kind in "${!keyed[@]}"; do summary+=" $kind=${keyed[$kind]}"; done
    echo "$mode: clicks, keys:$summary result: ${title:-none}; $((SECONDS - start))s"
}

declare -A clicks=() keyed=()

click() {  # kind x y
    xdotool mousemove --window "$window" "$2" "$3" click 1 || fail "xdotool could not click"
    clicks[$1]=$((${clicks[$1]:-0} + 1))
}

press() {  # kind key...
    local kind=$1
    shift
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --delay 30 "$@" || fail "xdotool could not press $*"
    keyed[$kind]=$((${keyed[$kind]:-0} + 1))
}

# Reads the app's lines until one is $1 (within 10 s); false when it never came.
await_line() {
    local want=$1 line
    while IFS= read -r -t 10 line <&3; do
        echo "$line" >>"$work/out.txt"
        [ "$line" = "$want" ] && return 0
    done
    return 1
}

hold_l() {
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool keydown l || fail "xdotool could not hold L"
    await_line "SHOWN LastTrickPanel" || fail "holding L did not show the last trick"
    sleep 0.5  # held well past a quick press
    xdotool keyup l
    await_line "HIDDEN LastTrickPanel" || fail "letting go of L did not put the last trick away"
    held_l=1
}

back_key() {
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key Escape
    escapes=$((escapes + 1))
}

# The game's result and the human's answers: ten tricks in each of six rounds, each
# with one card of the human's, five next rounds, and trump set when seat 2 deals
# (rounds 1 and 4); counted in the array named $1.
check_game() {
    local -n answers=$1
    [ -n "$game_over" ] || fail "the score card of the game's end never showed ($1)"
    case "$title" in "You Win" | "You Lose" | "Draw!") ;; *) fail "unexpected result title '$title'" ;; esac
    [ "${answers[card]:-0}" -eq 60 ] || fail "the human played ${answers[card]:-0} cards, not 60 ($1)"
    [ "${answers[next]:-0}" -eq 5 ] || fail "next round pressed ${answers[next]:-0} times, not 5 ($1)"
    [ "${answers[confirm]:-0}" -eq 2 ] || fail "trump confirmed ${answers[confirm]:-0} times, not 2 ($1)"
    [ -n "$quitting" ] || fail "the app was never quit through the back panel ($1)"
    [ "$status" -eq 0 ] || fail "quorvel ended with status $status ($1)"
}

# The first game, by clicks. Its window is moved and resized first: the next start
# must open it where it was left.
placed="137 91 1100 650"
place_window() {
    read -r px py pw ph <<<"$placed"
    xdotool windowsize --sync "$window" "$pw" "$ph" && xdotool windowmove --sync "$window" "$px" "$py" ||
        fail "xdotool could not move the window"
}
on_window=place_window
play_game clicks
on_window=
check_game clicks
# The game's log: the whole game is in it, and the table never waited in silence.
logs=$(find "$work/state" -name 'quorvel.log*' -type f)
[ -n "$logs" ] && grep -q '__GivePlayingCard 0: Get Card' $logs || fail "the log does not hold the game"
if grep -h 'stalled' $logs; then fail "the log says the game stalled"; fi

# The second game on the same data directory, by keys alone, at the Very fast speed
# (stored as the settings panel stores it). The window opens where the first was left.
if command -v sqlite3 >/dev/null; then
    sqlite3 "$work/store/prefs.sqlite3" "INSERT OR REPLACE INTO prefs (key, value) VALUES ('SettingGameSpeed', 2)" ||
        fail "could not store the game speed"
fi
where=
note_window() {
    sleep 0.5
    where=$(xdotool getwindowgeometry --shell "$window")
}
on_window=note_window
play_game keys
on_window=
eval "$where"
read -r px py pw ph <<<"$placed"
[ "${WIDTH:-0}x${HEIGHT:-0}" = "${pw}x${ph}" ] || fail "the window opened at ${WIDTH:-?}x${HEIGHT:-?}, not where it was left (${pw}x${ph})"
[ "${X:-0},${Y:-0}" = "$px,$py" ] || fail "the window opened at ${X:-?},${Y:-?}, not where it was left ($px,$py)"
for kind in card next confirm suit take give; do
    [ "${clicks[$kind]:-0}" -eq 0 ] || fail "the keyboard game clicked $kind ${clicks[$kind]} times"
done
check_game keyed
[ -n "${held_l:-}" ] || fail "the last trick was never looked at with L held"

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
    # A picture takes about a second even under the sanitizers; one that hangs fails here.
    SDL_VIDEODRIVER=x11 timeout 60 "$quorvel" --seed "$seed" --data-dir "$work/store" \
        --screenshot "$shots/$name.png" --scene "$scene" --after "$after" >>"$work/out.txt" 2>>"$work/err.txt" ||
        fail "no x11 screenshot of $scene (status $?)"
    [ "$(png_size "$shots/$name.png")" = "1280 720" ] || fail "$name.png is not 1280 x 720"
    # A blank or single-colour picture compresses to a few hundred bytes.
    [ "$(stat -c %s "$shots/$name.png")" -gt 20000 ] || fail "$name.png looks empty"
done
echo "x11 screenshots in $shots"
echo "PASS"
