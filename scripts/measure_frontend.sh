#!/usr/bin/env bash
# measure_frontend.sh [BUILD_DIR] [RUNS]: whole-process figures of the SDL front end
# under Xvfb, next to a bare SDL2 program compiled here as the floor.
#
# For each program and renderer: time from exec to the first presented frame
# (median of RUNS, default 5), peak RSS (/usr/bin/time -v, median) and CPU time
# used over 10 s of sitting idle with the window open.
# Needs: Xvfb, a C compiler, SDL2 headers, and BUILD_DIR/engine/sdl/sdl_idle_scene.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-5}
idle_seconds=10
scene="$build/engine/sdl/sdl_idle_scene"
[ -x "$scene" ] || { echo "build $scene first: cmake --build $build --target sdl_idle_scene" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The floor: a bare window and renderer, clear + present, then only waiting for events.
cat > "$work/bare.c" <<'C'
#include <SDL.h>
#include <stdio.h>
#include <time.h>
static void report(void) {
  struct timespec ts; clock_gettime(CLOCK_REALTIME, &ts);
  printf("first-frame %lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec); fflush(stdout);
}
int main(int argc, char **argv) {
  (void)argc; (void)argv;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer *r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_ShowWindow(w);
  int first = 1, redraw = 1;
  for (;;) {
    SDL_Event e;
    if (!redraw && !SDL_WaitEvent(&e)) break;
    if (!redraw) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) redraw = 1;
      continue;
    }
    SDL_SetRenderDrawColor(r, 20, 90, 50, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    redraw = 0;
    if (first) { report(); first = 0; }
  }
  SDL_DestroyRenderer(r); SDL_DestroyWindow(w); SDL_Quit();
  return 0;
}
C
cc -O2 "$work/bare.c" -o "$work/bare" $(pkg-config --cflags --libs sdl2)

display=":$(( 90 + RANDOM % 9 ))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# run_once OUTDIR IDLE CMD...: starts CMD under /usr/bin/time, waits for its first
# frame, optionally sits idle, then ends it with SIGTERM (SDL turns it into a quit).
run_once() {
  local out=$1 idle=$2; shift 2
  local t0; t0=$(date +%s%N)
  /usr/bin/time -v -o "$out/time" "$@" > "$out/stdout" 2>"$out/stderr" &
  local tpid=$! pid=""
  for _ in $(seq 1000); do
    grep -q first-frame "$out/stdout" 2>/dev/null && break
    sleep 0.005
  done
  pid=$(pgrep -P "$tpid" | head -1)
  local t1; t1=$(awk '/first-frame/ {print $2}' "$out/stdout")
  echo $(( (t1 - t0) / 1000000 )) > "$out/start_ms"
  if [ "$idle" = 1 ]; then
    sleep 1  # let start-up work settle
    local c0 c1 hz; hz=$(getconf CLK_TCK)
    c0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$idle_seconds"
    c1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    awk -v a="$c0" -v b="$c1" -v hz="$hz" 'BEGIN {printf "%.2f\n", (b - a) / hz}' > "$out/idle_cpu"
  fi
  kill -TERM "$pid"
  wait "$tpid" || true
  awk -F': ' '/Maximum resident set size/ {printf "%d\n", $2 / 1024}' "$out/time" > "$out/rss_mb"
}

measure() {
  local label=$1; shift
  local dir="$work/$label"; mkdir -p "$dir"
  for i in $(seq "$runs"); do mkdir -p "$dir/$i"; run_once "$dir/$i" 0 "$@"; done
  mkdir -p "$dir/idle"; run_once "$dir/idle" 1 "$@"
  local start rss
  start=$(cat "$dir"/[0-9]*/start_ms | median)
  rss=$(cat "$dir"/[0-9]*/rss_mb | median)
  printf '| %-34s | %8s ms | %6s MB | %6s s |\n' "$label" "$start" "$rss" "$(cat "$dir/idle/idle_cpu")"
}

echo "Xvfb 1920x1080x24, SDL_VIDEODRIVER=x11, median of $runs starts; CPU over ${idle_seconds} s idle"
echo "| program                            | first frame | peak RSS | idle CPU |"
echo "|---|---|---|---|"
measure "bare SDL2, default renderer" "$work/bare"
SDL_RENDER_DRIVER=software SDL_RENDER_BATCHING=1 SDL_FRAMEBUFFER_ACCELERATION=0 measure "bare SDL2, software renderer" "$work/bare"
measure "idle scene, default renderer" "$scene"
measure "idle scene, software renderer" "$scene" --software
