#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# measure_game.sh [BUILD_DIR...]: what one whole game costs the game's window.
#
# A seeded game is played in a real window under Xvfb (x11 driver, Mesa's llvmpipe)
# through the app's click hook (app/click_targets.h) at real speed, a person taking
# THINK seconds (default 1.5) for every answer, at each window size of SIZES (default
# "1280x720 1920x1080"; the window is made 1280 x 720 and then resized, as a person
# would), SEED (default 3) choosing the deal. Each build (default: build) at each size
# has its own X server and runs at the same time as the others, so that a machine
# busier for a while weighs on every row alike (compare builds within one run: the
# machine's speed drifts by tens of percent within minutes). Before it is measured,
# each size plays the same game once on a fast clock, so the pictures of that size
# come from the picture cache as on any later start.
#
# Reported per size, from the game's first frame to its score card's last "Game Over"
# (QUORVEL_FRAME_LOG, see engine/sdl/frame_probe.h):
#   - game CPU: process CPU seconds (all threads, the rasteriser's included) and the
#     wall-clock seconds it took;
#   - CPU per presented frame (process CPU since the frame before): median, 99th
#     percentile, worst, and how many frames took over 16 ms;
#   - full-window frames (those that drew over 90 % of the window: the fades of the
#     score card, trump and trading panels): how many, median, worst;
#   - waiting on the person's card: process CPU per second of wall-clock time from 0.3 s
#     after the cards could be clicked until the click, as a share of one core;
#   - peak RSS (/usr/bin/time -v);
#   - start to the first frame: after the games, STARTS (default 5) starts straight into
#     the lobby (QUORVEL_START_SCENE) on the same display and caches, the median.
# The reference row is the bare SDL2 program (scripts/bare_sdl2.c) clearing and
# presenting every frame at the same size on the same kind of display (its start: the
# idle program's, to its first frame), with the
# rasteriser setting the game makes for itself (LP_NUM_THREADS=0, engine/sdl/window_app.cpp;
# the games get no setting from here, so each build runs with its own).
# The second reference row is the same program showing a 40 x 40 square every frame
# through the window's surface, as the game's CPU canvas shows its changes: the least a
# frame of the game can cost.
#
# KEEP=DIR keeps every frame log and figure there; REPORT=DIR prints the table of
# data kept so (the same builds given again, for the labels) without playing. A measurement, not a test: several
# minutes of real time. Needs Xvfb, xdotool, a C compiler, SDL2 headers,
# BUILD_DIR/app/quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build
seed=${SEED:-3}
think=${THINK:-1.5}
sizes=${SIZES:-"1280x720 1920x1080"}
bare_frames=600
starts=${STARTS:-5}
builds=()
for build in "$@"; do
  [ -x "$build/app/quorvel" ] || { echo "build $build/app/quorvel first: cmake --build $build --target quorvel" >&2; exit 1; }
  builds+=("$(realpath "$build")")
done
for tool in Xvfb xdotool; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done

if [ -n "${REPORT:-}" ]; then work=$REPORT; else work=$(mktemp -d); fi
cleanup() {
  [ -z "${REPORT:-}" ] || return 0
  # Only what this script started: the X servers and the programs under them.
  local pid
  for pid in $(cat "$work"/*.pid 2>/dev/null); do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "${KEEP:-}" ]; then mkdir -p "$KEEP" && cp -a "$work/." "$KEEP/"; fi
  rm -rf "$work"
}
trap cleanup EXIT

cc -O2 scripts/bare_sdl2.c -o "$work/bare" $(pkg-config --cflags --libs sdl2)
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset LP_NUM_THREADS

# start_display NAME: an X server of its own on a display nobody uses (the server picks
# it and writes its number: the games of every size start at once, and a display chosen
# by looking first can be taken by another in between), its pid in $work/NAME.pid;
# prints ":N".
start_display() {
  local number="$work/$1.number" pid
  Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5> "$number" > /dev/null 2>&1 &
  pid=$!
  echo "$pid" >> "$work/$1.pid"
  for _ in $(seq 100); do
    [ -s "$number" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -s "$number" ] || { echo "no X display" >&2; exit 1; }
  echo ":$(head -n 1 "$number")"
}

# process CPU ticks (all threads, ended ones included) of PID
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# nanoseconds run by PID's live threads (finer than ticks; no thread starts while waiting)
thread_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }

# play APP SIZE OUT CLOCK THINK: one game of APP at SIZE, clock CLOCK times real time, a person
# answering after THINK seconds; figures into OUT.
play() {
  local app=$1 size=$2 out=$3 clock=$4 wait_for=$5
  local w=${size%x*} h=${size#*x}
  mkdir -p "$out"
  mkfifo "$out/fifo"
  QUORVEL_CLICK_TARGETS=GameScene QUORVEL_CLICK_CLOCK=$clock QUORVEL_FRAME_LOG="$out/frames" \
    /usr/bin/time -v -o "$out/time" "$app" --seed "$seed" --data-dir "$out/store" \
    > "$out/fifo" 2> "$out/stderr" &
  local tpid=$!
  echo "$tpid" >> "$work/$(basename "$out").pid"
  exec 3< "$out/fifo"
  local window="" pid=""
  for _ in $(seq 200); do pid=$(pgrep -P "$tpid" | head -n 1) && break; sleep 0.01; done
  # The window of the program started here, not one an earlier run left mapped.
  [ -n "$pid" ] && window=$(timeout 30 xdotool search --sync --pid "$pid" --name '^Quorvel$' | head -n 1)
  [ -n "$window" ] || { echo "$size: no window" >&2; return 1; }
  # Moved to the corner first: a 1920 x 1080 window must fit the screen to be clicked.
  [ "$size" = 1280x720 ] || { xdotool windowmove --sync "$window" 0 0; xdotool windowsize --sync "$window" "$w" "$h"; }
  local c_start; c_start=$(cpu_ticks "$pid")
  local block=0 first="" kind x y line game_over="" quitting=""
  : > "$out/waits"
  while IFS= read -r -t 60 line <&3; do
    echo "$line" >> "$out/output"
    set -- $line
    case "${1:-}" in
      SCENE)
        if [ "${2:-}" = LobbyScene ] && [ -n "$game_over" ] && [ -z "$quitting" ]; then
          xdotool windowfocus --sync "$window" 2>/dev/null || true
          xdotool key Escape
        fi ;;
      GAMEOVER)
        game_over=$EPOCHREALTIME
        echo "$(( $(cpu_ticks "$pid") - c_start )) $game_over" > "$out/game_over" ;;
      TARGET)
        if [ "$2" != "$block" ]; then block=$2; first="$3 $4 $5"; fi ;;
      READY)
        read -r kind x y <<< "$first"
        if [ "$kind" = card ] && [ "$clock" = 1 ]; then
          # While the person thinks: the turn's glow is all that moves.
          sleep 0.3
          local n0 t0 n1 t1
          n0=$(thread_ns "$pid"); t0=$EPOCHREALTIME
          sleep "$(awk -v t="$wait_for" 'BEGIN {print t - 0.3}')"
          n1=$(thread_ns "$pid"); t1=$EPOCHREALTIME
          echo "$((n1 - n0)) $t0 $t1" >> "$out/waits"
        else
          sleep "$wait_for"
        fi
        xdotool mousemove --window "$window" "$x" "$y" click 1
        [ "$kind" = quit ] && quitting=1 ;;
    esac
  done
  exec 3<&-
  # Silent for a minute: stuck; ended here.
  if pgrep -P "$tpid" > /dev/null; then kill "$pid" 2>/dev/null || true; fi
  wait "$tpid" || true
}

# frame_table FRAMES GAME_OVER_REALTIME W H: CPU per frame from a frame log, up to the
# game's end: "frames median p99 worst over16 fades fade_median fade_worst" (ms).
frame_table() {
  awk -v end="${2:-0}" -v whole="$(( $3 * $4 * 9 / 10 ))" '
    /^first-frame/ { real0 = $2 / 1e9 }
    /^frame/ {
      if (!mono0) { mono0 = $2 / 1e9; last = $3; next }
      if (end > 0 && $2 / 1e9 - mono0 + real0 > end) exit
      printf "%.3f %d\n", ($3 - last) / 1e6, (NF >= 5 && $5 >= whole); last = $3
    }' "$1" | sort -n | awk '
    { cpu[++n] = $1; if ($1 > 16) over++; if ($2) fade[++nf] = $1 }
    function at(a, k, q) { return k ? a[int((k - 1) * q) + 1] : 0 }
    END { printf "%d %.2f %.2f %.2f %d %d %.2f %.2f\n", n, at(cpu, n, 0.5), at(cpu, n, 0.99), at(cpu, n, 1),
                 over, nf, at(fade, nf, 0.5), at(fade, nf, 1) }'
}

# start_ms OUT CMD...: milliseconds from starting CMD to its first presented frame
# (the "first-frame" line in OUT/frames or on its output); CMD is then ended.
start_ms() {
  local out=$1; shift
  mkdir -p "$out"
  local t0; t0=$(date +%s%N)
  QUORVEL_FRAME_LOG="$out/frames" "$@" > "$out/stdout" 2> /dev/null &
  local pid=$!
  for _ in $(seq 2000); do grep -qs first-frame "$out/frames" "$out/stdout" && break; sleep 0.005; done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || true
  # (One of the two files may not exist.)
  { cat "$out/frames" "$out/stdout" 2>/dev/null || true; } | awk -v t0="$t0" '/^first-frame/ {printf "%d\n", ($2 - t0) / 1e6; exit}'
}
median() { sort -n | awk '{a[NR] = $1} END {if (NR) print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

peak_mb() { awk -F': ' '/Maximum resident set size/ {printf "%d\n", $2 / 1024}' "$1"; }

# measure_game APP DIR SIZE: the warm-up game, then the measured one.
measure_game() {
  local app=$1 dir=$2 size=$3
  mkdir -p "$dir"
  DISPLAY=$(start_display "display_$(basename "$dir")")
  export DISPLAY XDG_STATE_HOME="$dir/state" XDG_CACHE_HOME="$dir/cache"
  play "$app" "$size" "$dir/warm" 20 0.05 > /dev/null 2>&1 || true
  play "$app" "$size" "$dir/game" 1 "$think"
  # Starts straight into the lobby (its pictures of this size cached by the games).
  local i
  for i in $(seq $starts); do
    QUORVEL_START_SCENE=LobbyScene start_ms "$dir/start$i" "$app" --data-dir "$dir/start$i/store"
  done > "$dir/start_ms"
}
# measure_bare DIR SIZE: the bare program, on a display of its own.
measure_bare() {
  local dir=$1 size=$2 w=${2%x*} h=${2#*x}
  mkdir -p "$dir"
  DISPLAY=$(start_display "display_$(basename "$dir")")
  export DISPLAY
  LP_NUM_THREADS=0 /usr/bin/time -v -o "$dir/bare_time" "$work/bare" animate "$w" "$h" "$bare_frames" > "$dir/bare_frames" 2> /dev/null
  "$work/bare" square "$w" "$h" "$bare_frames" > "$dir/square_frames" 2> /dev/null
  local i
  for i in $(seq $starts); do LP_NUM_THREADS=0 start_ms "$dir/start$i" "$work/bare" idle "$w" "$h"; done > "$dir/start_ms"
}

echo "Xvfb 1920x1080x24 per program, SDL_VIDEODRIVER=x11; seed $seed; ${think} s per answer" >&2
[ -n "${REPORT:-}" ] || for size in $sizes; do
  for i in "${!builds[@]}"; do measure_game "${builds[$i]}/app/quorvel" "$work/$size.$i" "$size" > "$work/$size.$i.log" 2>&1 & done
done
wait
# The bare program runs alone: ten seconds, after the games.
[ -n "${REPORT:-}" ] || for size in $sizes; do measure_bare "$work/$size.bare" "$size" > "$work/$size.bare.log" 2>&1; done

echo "| program | window | CPU s (wall s) | frames | CPU/frame median | p99 | worst | frames > 16 ms | full-window frames: n, median, worst | waiting on the card | peak RSS | start to first frame |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
for size in $sizes; do
  w=${size%x*}; h=${size#*x}; dir="$work/$size.bare"
  read -r n med p99 worst over _ _ _ < <(frame_table "$dir/bare_frames" 0 "$w" "$h")
  bare_cpu=$(awk '/^frame/ { if (!a) { a = $3; t = $2 } b = $3; u = $2 } END { if (u > t) printf "%.0f%%", (b - a) / (u - t) * 100 }' "$dir/bare_frames")
  printf '| bare SDL2, clear + present every frame | %s | %s of a core | %s | %s ms | %s ms | %s ms | %s | - | - | %s MB | %s ms |\n' \
    "$size" "$bare_cpu" "$n" "$med" "$p99" "$worst" "$over" "$(peak_mb "$dir/bare_time")" "$(median < "$dir/start_ms")"
  read -r n med p99 worst over _ _ _ < <(frame_table "$dir/square_frames" 0 "$w" "$h")
  printf '| bare SDL2, a 40 x 40 square shown every frame (window surface) | %s | - | %s | %s ms | %s ms | %s ms | %s | - | - | - | - |\n' \
    "$size" "$n" "$med" "$p99" "$worst" "$over"
  for i in "${!builds[@]}"; do
    dir="$work/$size.$i"; label="quorvel ${builds[$i]}"
    if [ ! -s "$dir/game/game_over" ]; then
      echo "| $label | $size | did not reach its end |"; tail -5 "$work/$size.$i.log" >&2; continue
    fi
    read -r ticks end < "$dir/game/game_over"
    wall=$(awk -v e="$end" '/^first-frame/ {printf "%.0f", e - $2 / 1e9; exit}' "$dir/game/frames")
    read -r n med p99 worst over nf fmed fworst < <(frame_table "$dir/game/frames" "$end" "$w" "$h")
    waiting=$(awk '{ cpu += $1 / 1e9; wall += $3 - $2 } END { if (wall > 0) printf "%.2f%% of a core (%d waits, %.0f s)", cpu / wall * 100, NR, wall; else print "-" }' "$dir/game/waits")
    printf '| %s | %s | %.1f (%s) | %s | %s ms | %s ms | %s ms | %s | %s, %s ms, %s ms | %s | %s MB | %s ms (lobby) |\n' \
      "$label" "$size" "$(awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN {print t / hz}')" "$wall" "$n" "$med" "$p99" "$worst" \
      "$over" "$nf" "$fmed" "$fworst" "$waiting" "$(peak_mb "$dir/game/time")" "$(median < "$dir/start_ms")"
  done
done
