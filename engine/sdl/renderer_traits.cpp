// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/renderer_traits.h"

#include <cstdlib>
#include <cstring>

namespace engine::sdl {

// Finds out what kind of renderer SDL made and derives from it whether frames redraw only their
// changes and how textures are created. The redraw choice asks the environment, then the mode,
// then the CPU canvas, and last the OpenGL renderer's name. SDL's software renderer gets streaming
// textures, others static ones, and TextureFromSurface follows the same split.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    // Comparing six letters also accepts SDL's "opengles" and "opengles2" drivers.
    if (std::strncmp(info.name, "opengl", 6) != 0) return {};
    // The renderer made its context current when it was created (this thread).
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool RedrawsChangesOnly(SDL_Renderer* renderer, RedrawMode mode, bool onCpu) {
    // A non-empty value overrides even an explicit mode: "0" means whole frames, anything else
    // changes only.
    if (const char* env = std::getenv("QUORVEL_PARTIAL_REDRAW"); env && *env)
        return std::strcmp(env, "0") != 0;
    if (mode != RedrawMode::Auto) return mode == RedrawMode::ChangesOnly;
    if (onCpu) return true;
    // Without an OpenGL name the string is empty and matches no rasteriser, so frames are drawn
    // whole.
    return IsCpuRasteriser(GlRendererName(renderer));
}

bool IsCpuRasteriser(const std::string& gl) {
    // Searched for within the string, since the driver reports further details beside the name.
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos;
}

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_SOFTWARE) || (info.name && std::strcmp(info.name, "software") == 0);
}

SDL_TextureAccess TextureAccess(SDL_Renderer* renderer) {
    return IsSoftwareRenderer(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
}

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (TextureAccess(renderer) == SDL_TEXTUREACCESS_STATIC)
        return SDL_CreateTextureFromSurface(renderer, surface);
    // SDL_UpdateTexture takes pixels in the texture's own format, so other surfaces are converted
    // first. The converted copy is freed below; the caller's surface stays the caller's.
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
    // A texture whose upload failed is destroyed, so the caller gets null rather than a texture
    // with undefined content.
    if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    if (locked) SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
    return t;
}

}  // namespace engine::sdl
