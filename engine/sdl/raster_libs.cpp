// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/raster_libs.h"

#include <mutex>

#include "engine/sdl/dynamic_library.h"

namespace engine::sdl {

namespace {

// Loads cairo and librsvg on first request and hands out tables of their functions. Both accessors
// use one process-wide Loaded, where each library has its own once-flag, table, result and error
// text. A load that reports failure is not tried again: later calls return null with the same
// text.
#define QUORVEL_LOOK_UP(name) look(lib.name, #name);

constexpr LibraryNeed kCairo{"libcairo.so.2", "libcairo2",
                             "pictures are drawn as magenta boxes and screenshots are not written"};
constexpr LibraryNeed kRsvg{"librsvg-2.so.2", "librsvg2-2", "pictures are drawn as magenta boxes"};

struct Loaded {
    CairoLibrary cairo;
    RsvgLibrary rsvg;
    bool cairoOk = false, rsvgOk = false;
    std::string cairoError, rsvgError;
    std::once_flag cairoOnce, rsvgOnce;
};

Loaded& State() {
    // Lives until the process exits, so callers may keep the table pointers they were given.
    static Loaded loaded;
    return loaded;
}

}  // namespace

const CairoLibrary* Cairo(std::string* error) {
    Loaded& s = State();
    // Threads arriving during the load wait here, so the result read below is complete.
    std::call_once(s.cairoOnce, [&s] {
        CairoLibrary& lib = s.cairo;
        s.cairoOk = LoadNeededLibrary(kCairo, s.cairoError,
                                      [&lib](auto look) { QUORVEL_CAIRO_FUNCTIONS(QUORVEL_LOOK_UP) });
    });
    if (!s.cairoOk && error) *error = s.cairoError;
    return s.cairoOk ? &s.cairo : nullptr;
}

const RsvgLibrary* Rsvg(std::string* error) {
    Loaded& s = State();
    std::call_once(s.rsvgOnce, [&s] {
        RsvgLibrary& lib = s.rsvg;
        // glib's and gobject's functions come with it, as its own dependencies.
        s.rsvgOk = LoadNeededLibrary(kRsvg, s.rsvgError,
                                     [&lib](auto look) { QUORVEL_RSVG_FUNCTIONS(QUORVEL_LOOK_UP) });
    });
    // Copied on every failed call, not just the one that tried to load.
    if (!s.rsvgOk && error) *error = s.rsvgError;
    return s.rsvgOk ? &s.rsvg : nullptr;
}

#undef QUORVEL_LOOK_UP

}  // namespace engine::sdl
