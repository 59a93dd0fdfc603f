// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/renderer_choice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine::sdl {

namespace {
constexpr const char* kCpuCanvas = "cpu";

bool HasGpuRenderNode() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}
}  // namespace

RendererChoice ChooseRenderer(const std::string& asked) {
    std::string driver = asked;
    if (const char* env = std::getenv("QUORVEL_RENDERER"); env && *env) driver = env;
    RendererChoice choice;
    if (driver == kCpuCanvas) {
        choice.sdlDriver = "software";
        choice.cpu = true;
        return choice;
    }
    choice.sdlDriver = driver;
    const char* user = std::getenv("SDL_RENDER_DRIVER");
    if (!driver.empty() || (user && *user)) return choice;
    if (!HasGpuRenderNode()) {
        choice.sdlDriver = "software";
        choice.cpu = true;
    } else {
        choice.cpuIfRasteriser = true;
    }
    return choice;
}

void PinRenderDriver(const std::string& sdlDriver) {
    if (!sdlDriver.empty())
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, sdlDriver.c_str());
    else
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    // The software renderer draws into the window surface; without this SDL backs
    // that surface with an OpenGL texture, which costs the start-up time and memory
    // that choosing software was meant to save.
    if (sdlDriver == "software")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    else
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

}  // namespace engine::sdl
