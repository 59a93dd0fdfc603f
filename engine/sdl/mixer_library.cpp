// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/mixer_library.h"

#include <mutex>

#include "engine/sdl/dynamic_library.h"

namespace engine::sdl {

const MixerLibrary* Mixer(std::string* error) {
    static MixerLibrary lib;
    static bool ok = false;
    static std::string why;
    static std::once_flag once;
    // The load is tried once per process: after a failure, later calls return null with the same
    // reason.
    std::call_once(once, [] {
// Each field's name is also the symbol looked up, so the two must match.
#define QUORVEL_LOOK_UP(name) look(lib.name, #name);
        ok = LoadLibraryFunctions("libSDL2_mixer-2.0.so.0", why,
                                  [](auto look) { QUORVEL_MIXER_FUNCTIONS(QUORVEL_LOOK_UP) });
#undef QUORVEL_LOOK_UP
    });
    if (!ok && error) *error = why;
    return ok ? &lib : nullptr;
}

}  // namespace engine::sdl
