// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/cpu_canvas.h"

#include "engine/core/log.h"
#include "engine/sdl/renderer_traits.h"

namespace engine::sdl {

namespace {
// Hands the CPU rasteriser raw pixel pointers into the window surface and into streaming textures,
// refusing layouts it could not address as 32-bit words.
SDL_Surface* WindowSurface(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

bool Writable(const SDL_Surface* s) {
    // The pitch must divide by 4 because callers step rows in whole pixels, and surfaces needing a
    // lock are refused because none is taken.
    return s && s->pixels && s->format && s->format->BytesPerPixel == 4 &&
           (s->format->format == SDL_PIXELFORMAT_RGB888 ||
            s->format->format == SDL_PIXELFORMAT_ARGB8888) &&
           s->pitch % 4 == 0 && !SDL_MUSTLOCK(s);
}
}  // namespace

bool CpuCanvasSupported(SDL_Renderer* renderer) {
    return IsSoftwareRenderer(renderer) && Writable(WindowSurface(renderer));
}

bool CpuCanvasTarget(SDL_Renderer* renderer, PixelTarget& target) {
    // Queued commands run now; left pending, they could later paint over pixels written directly.
    SDL_RenderFlush(renderer);
    // Fetched on every call, as SDL invalidates a window surface when the window is resized.
    SDL_Surface* s = WindowSurface(renderer);
    if (!Writable(s)) {
        Log::Error("Window: its framebuffer cannot be drawn into: ", SDL_GetError());
        return false;
    }
    target = {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
    return true;
}

bool CpuCanvasSource(SDL_Texture* texture, PixelSource& source) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    void* pixels = nullptr;
    int pitch = 0;
    // Locked only to learn the address, which is read after the unlock.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 || !pixels) return false;
    SDL_UnlockTexture(texture);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    // Pitch goes from bytes to pixels: 1024 becomes 256. Any blend mode but NONE counts as
    // blending.
    source = {static_cast<const uint32_t*>(pixels), w, h, pitch / 4, scale != SDL_ScaleModeNearest,
              blend != SDL_BLENDMODE_NONE};
    return true;
}

}  // namespace engine::sdl
