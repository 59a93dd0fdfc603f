// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a shared library at run time and looking up a table of its functions, for
// the libraries the front end loads on first use rather than links (raster_libs.h,
// mixer_library.h): linked, each costs every start its dynamic linking before main().
#include <dlfcn.h>

#include <string>
#include <type_traits>

namespace engine::sdl {

// Opens `file` (kept open for the life of the process) and calls each(look), where
// look(pointer, "name") fills one function pointer. False, with *error saying why,
// when the library is missing or lacks a name.
template <typename Each>
bool LoadLibraryFunctions(const char* file, std::string& error, Each each) {
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : file;
        return false;
    }
    bool all = true;
    each([&](auto& function, const char* name) {
        using Pointer = std::remove_reference_t<decltype(function)>;
        function = reinterpret_cast<Pointer>(dlsym(handle, name));
        if (!function && all) {
            error = std::string(file) + " has no " + name;
            all = false;
        }
    });
    return all;
}

// A library the front end cannot do without, and the Debian package that brings it.
struct LibraryNeed {
    const char* file;     // as dlopen finds it: "librsvg-2.so.2"
    const char* package;  // "librsvg2-2"
    const char* without;  // what a person sees when it is missing
};

// Says in one line on standard error that the library is missing, what that costs
// and how to install it: the terminal gets it whatever the log's settings, since
// without it a person sees only the loss. (Loads may run on the rasterising threads,
// so the reason goes to the log through the caller's error text, not from here.)
void ReportMissingLibrary(const LibraryNeed& need, const std::string& error);

// LoadLibraryFunctions, reporting a missing library (or one that lacks a name).
template <typename Each>
bool LoadNeededLibrary(const LibraryNeed& need, std::string& error, Each each) {
    if (LoadLibraryFunctions(need.file, error, each)) return true;
    ReportMissingLibrary(need, error);
    return false;
}

}  // namespace engine::sdl
