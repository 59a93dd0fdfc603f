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

}  // namespace engine::sdl
