#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# measure_frontend.sh [BUILD_DIR] [RUNS]: whole-process figures of the game's window
# under Xvfb, next to a bare SDL2 program compiled here as the floor.
#
# Start-up table, for each program and renderer: time from exec to the first
# presented frame (median of RUNS, default 5), peak RSS (/usr/bin/time -v, median)
# and CPU time used over 10 s of sitting idle with the window open. The game is
# BUILD_DIR/app/quorvel started straight in the lobby (QUORVEL_START_SCENE), so the
# splash's own timed wait is not counted; its frames are reported through
# QUORVEL_FRAME_LOG (see engine/sdl/frame_probe.h). Its usual start finds its
# pictures rasterised by an earlier run (engine/sdl/picture_cache.h); the "first
# start" row gives each run empty caches (pictures, and Mesa's compiled shaders).
#
# Animation table, default renderer, 1280x720: process CPU per presented frame
# (all threads, the rasteriser's included), frames per second and the main thread's
# share, median of 3 runs, over
#   - the bare program redrawing every frame (clear + present: the floor),
#   - the deck shuffle that opens a game (GameScene, 0.3 s to 4.0 s),
#   - the lobby's star flight after games won past a level (0.2 s to 1.6 s, before the
#     first star lands), and the level-up panel opening after it (1.75 s to 2.2 s: a
#     dark overlay fading in over the whole window).
# COMPARE=PATH/TO/quorvel adds that program's lobby start as a row, interleaved with
# the others (an earlier build, say).
# Needs: Xvfb, xdpyinfo, a C compiler, SDL2 headers, BUILD_DIR/app/quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
idle_seconds=10
app="$build/app/quorvel"
[ -x "$app" ] || { echo "build $app first: cmake --build $build --target quorvel" >&2; exit 1; }
app=$(realpath "$app")
# The build tree's program finds its pictures through this (an installed one, beside itself).
export QUORVEL_ASSETS_DIR="${QUORVEL_ASSETS_DIR:-$PWD/assets}"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The floor: a bare SDL2 program (scripts/bare_sdl2.c).
cc -O2 scripts/bare_sdl2.c -o "$work/bare" $(pkg-config --cflags --libs sdl2)

display=":$(( 90 + RANDOM % 9 ))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# The game's log, its picture cache and Mesa's shader cache go to the work directory.
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state" \
  XDG_CACHE_HOME="$work/cache"

# show_lobby STORE: starts the lobby on the store until its first frame, then quits
# (the lobby settles the XP it has shown, and shows the rating prompt once).
show_lobby() {
  local frames="$work/$1.frames"
  QUORVEL_START_SCENE=LobbyScene QUORVEL_FRAME_LOG="$frames" "$app" --data-dir "$work/$1" > /dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 1000); do grep -q first-frame "$frames" 2>/dev/null && break; sleep 0.01; done
  sleep 0.5
  kill -TERM "$pid"; wait "$pid" || true
}
# The game's stores: one that has seen the lobby (a usual start), and one with XP won
# in headless games since the lobby last showed it, across a level (16 XP shown, then
# 28: twelve stars fly, then the level-up panel opens).
mkdir -p "$work/store_plain" "$work/store_xp"
show_lobby store_plain
"$app" --headless --games 4 --seed 7 --data-dir "$work/store_xp" > "$work/store_xp.games"
show_lobby store_xp
"$app" --headless --games 3 --seed 11 --data-dir "$work/store_xp" >> "$work/store_xp.games"

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# fresh_store NAME: a new copy of a store (the lobby writes to it), as arguments
# for the game; nothing for "-".
fresh_store() {
  [ "$1" = - ] && return
  local dir; dir=$(mktemp -d -p "$work")
  cp -a "$work/$1/." "$dir/"
  echo "--data-dir $dir"
}

# run_once OUTDIR IDLE STORE CMD...: starts CMD under /usr/bin/time, waits for the
# first-frame line in OUTDIR/frames (CMD writes it there, or on stdout), optionally
# sits idle, then ends it with SIGTERM (SDL turns it into a quit).
run_once() {
  local out=$1 idle=$2 store=$3; shift 3
  # shellcheck disable=SC2046  # a path made by mktemp: no spaces
  set -- "$@" $(fresh_store "$store")
  # A first start: no pictures rasterised yet, no shaders compiled yet.
  if [ -n "${cold:-}" ]; then set -- env XDG_CACHE_HOME="$(mktemp -d -p "$work")" "$@"; fi
  local t0; t0=$(date +%s%N)
  QUORVEL_FRAME_LOG="$out/frames" /usr/bin/time -v -o "$out/time" "$@" > "$out/stdout" 2>"$out/stderr" &
  local tpid=$! pid=""
  for _ in $(seq 2000); do
    grep -qs first-frame "$out/frames" "$out/stdout" && break
    sleep 0.005
  done
  pid=$(pgrep -P "$tpid" | head -1)
  local t1; t1=$(cat "$out/frames" "$out/stdout" 2>/dev/null | awk '/first-frame/ {print $2; exit}' || true)
  echo $(( (t1 - t0) / 1000000 )) > "$out/start_ms"
  if [ "$idle" = 1 ]; then
    sleep 1  # let start-up work settle
    # Nanoseconds run by each thread (/proc/PID/stat counts in 10 ms ticks, too coarse
    # for a process that should hardly run); no thread starts or ends while idle.
    local c0 c1
    c0=$(cat /proc/"$pid"/task/*/schedstat | awk '{s += $1} END {print s}')
    sleep "$idle_seconds"
    c1=$(cat /proc/"$pid"/task/*/schedstat | awk '{s += $1} END {print s}')
    awk -v a="$c0" -v b="$c1" 'BEGIN {printf "%.3f\n", (b - a) / 1e9}' > "$out/idle_cpu"
  fi
  kill -TERM "$pid"
  wait "$tpid" || true
  awk -F': ' '/Maximum resident set size/ {printf "%d\n", $2 / 1024}' "$out/time" > "$out/rss_mb"
}

# measure RUN LABEL STORE CMD...: start number RUN of one row (the rows' starts are
# interleaved, so that a machine busier for a while weighs on every row alike); the
# row's last run also sits idle.
measure() {
  local run=$1 label=$2; shift 2
  local dir="$work/$label"; mkdir -p "$dir/$run"
  run_once "$dir/$run" 0 "$@"
  if [ "$run" = "$runs" ]; then mkdir -p "$dir/idle"; run_once "$dir/idle" 1 "$@"; fi
}

# report LABEL: the row's medians.
report() {
  local dir="$work/$1" start rss
  start=$(cat "$dir"/[0-9]*/start_ms | median)
  rss=$(cat "$dir"/[0-9]*/rss_mb | median)
  printf '| %-38s | %8s ms | %6s MB | %7s s |\n' "$1" "$start" "$rss" "$(cat "$dir/idle/idle_cpu")"
}

# frame_figures FRAMES FROM TO: "cpu_ms fps main_ms max_ms" over the frames presented
# between FROM and TO seconds after the first one; max_ms is the busiest single frame
# (the CPU between it and the frame before).
frame_figures() {
  awk -v from="$2" -v to="$3" '
    /^frame/ { if (!t0) t0 = $2; t = ($2 - t0) / 1e9
               if (t >= from && t <= to) {
                 if (!n) { a = $2; p = $3; q = $4 } else if ($3 - pe > most) most = $3 - pe
                 n++; b = $2; pe = $3; qe = $4 } }
    END { if (n < 2) { print "- - - -"; exit }
          printf "%.2f %.0f %.2f %.2f\n", (pe - p) / (n - 1) / 1e6, (n - 1) / ((b - a) / 1e9),
                 (qe - q) / (n - 1) / 1e6, most / 1e6 }' "$1"
}

# animation LABEL FROM TO STORE CMD...: three runs kept open until TO, median figures.
animation() {
  local label=$1 from=$2 to=$3 store=$4; shift 4
  local dir="$work/anim $label"; mkdir -p "$dir"
  for i in 1 2 3; do
    local out="$dir/$i"; mkdir -p "$out"
    # shellcheck disable=SC2046
    QUORVEL_FRAME_LOG="$out/frames" "$@" $(fresh_store "$store") > "$out/stdout" 2>"$out/stderr" &
    local pid=$!
    for _ in $(seq 2000); do grep -qs first-frame "$out/frames" "$out/stdout" && break; sleep 0.005; done
    sleep "$(awk -v t="$to" 'BEGIN {print t + 0.3}')"
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    local frames="$out/frames"; [ -s "$frames" ] || frames="$out/stdout"
    frame_figures "$frames" "$from" "$to" > "$out/figures"
  done
  local cpu fps main most
  cpu=$(awk '{print $1}' "$dir"/*/figures | median)
  fps=$(awk '{print $2}' "$dir"/*/figures | median)
  main=$(awk '{print $3}' "$dir"/*/figures | median)
  most=$(awk '{print $4}' "$dir"/*/figures | median)
  printf '| %-34s | %6s ms | %5s | %6s ms | %6s ms |\n' "$label" "$cpu" "$fps" "$main" "$most"
}

echo "Xvfb 1920x1080x24, SDL_VIDEODRIVER=x11, window 1280x720; median of $runs starts; CPU over ${idle_seconds} s idle"
echo "| program                            | first frame | peak RSS | idle CPU |"
echo "|---|---|---|---|"
software="SDL_RENDER_DRIVER=software SDL_RENDER_BATCHING=1 SDL_FRAMEBUFFER_ACCELERATION=0"
for run in $(seq "$runs"); do
  measure "$run" "bare SDL2, default renderer" - "$work/bare"
  measure "$run" "bare SDL2 drawing a picture" - "$work/bare" picture
  measure "$run" "quorvel lobby, default renderer" store_plain env QUORVEL_START_SCENE=LobbyScene "$app"
  if [ -n "${COMPARE:-}" ]; then
    measure "$run" "$COMPARE lobby" store_plain env QUORVEL_START_SCENE=LobbyScene "$COMPARE"
  fi
  measure "$run" "bare SDL2, software renderer" - env $software "$work/bare"
  measure "$run" "quorvel lobby, software renderer" store_plain env $software QUORVEL_START_SCENE=LobbyScene "$app"
  cold=1 measure "$run" "quorvel lobby, first start (no caches)" store_plain env QUORVEL_START_SCENE=LobbyScene "$app"
done
rows=("bare SDL2, default renderer" "bare SDL2 drawing a picture" "quorvel lobby, default renderer")
[ -z "${COMPARE:-}" ] || rows+=("$COMPARE lobby")
for row in "${rows[@]}" \
           "bare SDL2, software renderer" "quorvel lobby, software renderer" \
           "quorvel lobby, first start (no caches)"; do
  report "$row"
done
echo
echo "Animation, default renderer: process CPU per presented frame (all threads), median of 3 runs"
echo "| animation                          | CPU/frame | fps | main thread | busiest frame |"
echo "|---|---|---|---|---|"
animation "bare SDL2, clear + present" 0.3 4.0 - "$work/bare" animate
animation "shuffle (GameScene 0.3-4.0 s)" 0.3 4.0 store_plain env QUORVEL_START_SCENE=GameScene "$app"
animation "star flight (lobby 0.2-1.6 s)" 0.2 1.6 store_xp env QUORVEL_START_SCENE=LobbyScene "$app"
animation "level-up panel opens (1.75-2.2 s)" 1.75 2.2 store_xp env QUORVEL_START_SCENE=LobbyScene "$app"
