// SPDX-License-Identifier: GPL-3.0-or-later
// The floor the game's window is measured against (scripts/measure_frontend.sh,
// scripts/measure_game.sh): a bare SDL2 window and renderer.
//   bare_sdl2 [MODE [WIDTH HEIGHT [FRAMES]]]
// MODE "idle" (the default): clear + present once, then only wait for events;
// "animate": clear + present every frame, FRAMES of them (default 400), a frame-log
// line each (as QUORVEL_FRAME_LOG's), then end; "picture": also draw one picture (a 256 x 256
// texture, blended and filtered as the game draws its pictures, over the window):
// what any program drawing a picture with this renderer pays, the rasteriser's code
// for textured drawing included; "square": no renderer, the window's own surface as the
// game's CPU canvas has it (SDL_HINT_FRAMEBUFFER_ACCELERATION 0), a 40 x 40 square
// filled and shown (SDL_UpdateWindowSurfaceRects) every 60th of a second, FRAMES of
// them: what the smallest change of a frame costs before any of the game's own work.
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
static long long ns(clockid_t c) {
  struct timespec ts; clock_gettime(c, &ts); return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}
static int square_frames(int width, int height, int frameCount) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
  SDL_Surface *s = w ? SDL_GetWindowSurface(w) : NULL;
  if (!s) return 1;
  SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 20, 90, 50));
  SDL_UpdateWindowSurface(w);
  const long long start = ns(CLOCK_MONOTONIC), period = 1000000000LL / 60;
  for (int f = 0; f < frameCount; f++) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) if (e.type == SDL_QUIT) f = frameCount;
    SDL_Rect square = {100 + f % 200, 100, 40, 40};
    SDL_FillRect(s, &square, SDL_MapRGB(s->format, (Uint8)f, 90, 50));
    SDL_UpdateWindowSurfaceRects(w, &square, 1);
    printf("frame %lld %lld %lld\n", ns(CLOCK_MONOTONIC), ns(CLOCK_PROCESS_CPUTIME_ID), ns(CLOCK_THREAD_CPUTIME_ID));
    const long long wait = start + (f + 1) * period - ns(CLOCK_MONOTONIC);
    if (wait > 0) SDL_Delay((Uint32)(wait / 1000000));
  }
  fflush(stdout);
  SDL_DestroyWindow(w); SDL_Quit();
  return 0;
}
int main(int argc, char **argv) {
  const int animate = argc > 1 && !strcmp(argv[1], "animate");
  const int picture = argc > 1 && !strcmp(argv[1], "picture");
  const int width = argc > 3 ? atoi(argv[2]) : 1280, height = argc > 3 ? atoi(argv[3]) : 720;
  const int frameCount = argc > 4 ? atoi(argv[4]) : 400;
  if (argc > 1 && !strcmp(argv[1], "square")) return square_frames(width, height, frameCount);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window *w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer *r = SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture *t = NULL;
  if (picture) {
    static Uint32 px[256 * 256];
    for (int i = 0; i < 256 * 256; i++) px[i] = 0xc0000000u | (Uint32)(i * 2654435761u >> 8);
    t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256);
    SDL_UpdateTexture(t, NULL, px, 256 * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  SDL_ShowWindow(w);
  int first = 1, redraw = 1, frames = 0;
  for (;;) {
    SDL_Event e;
    if (!redraw && !SDL_WaitEvent(&e)) break;
    if (!redraw) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                        e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) redraw = 1;
      continue;
    }
    while (SDL_PollEvent(&e)) if (e.type == SDL_QUIT) goto done;
    SDL_SetRenderDrawColor(r, 20, 90, 50, 255);
    SDL_RenderClear(r);
    if (t) SDL_RenderCopy(r, t, NULL, NULL);
    SDL_RenderPresent(r);
    redraw = animate && ++frames < frameCount;
    if (animate && !redraw) goto done;
    if (first) { printf("first-frame %lld\n", ns(CLOCK_REALTIME)); fflush(stdout); first = 0; }
    if (animate) printf("frame %lld %lld %lld\n", ns(CLOCK_MONOTONIC), ns(CLOCK_PROCESS_CPUTIME_ID),
                        ns(CLOCK_THREAD_CPUTIME_ID));
  }
done:
  fflush(stdout);
  SDL_DestroyRenderer(r); SDL_DestroyWindow(w); SDL_Quit();
  return 0;
}
