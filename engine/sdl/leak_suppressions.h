// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For the sanitizer build: the font stack keeps process-wide caches it never frees
// (fontconfig's configuration, pango's font maps, glib's type system, HarfBuzz), and
// libdbus (which SDL loads for the screen saver) a buffer; the leak checker would
// report them at exit. Only frames inside those libraries are matched: our own leaks
// are still reported.
//
// Defines the leak checker's hook: include this in exactly one file of each program.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libdbus-1.so\n";
}
#endif
