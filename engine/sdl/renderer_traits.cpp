// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/renderer_traits.h"

#include <cstdlib>
#include <cstring>

namespace engine::sdl {

std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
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

bool RedrawsChangesOnly(SDL_Renderer* renderer, RedrawMode mode) {
    if (const char* env = std::getenv("QUORVEL_PARTIAL_REDRAW"); env && *env)
        return std::strcmp(env, "0") != 0;
    if (mode != RedrawMode::Auto) return mode == RedrawMode::ChangesOnly;
    const std::string gl = GlRendererName(renderer);
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos;
}

}  // namespace engine::sdl
