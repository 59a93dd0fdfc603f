// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel_render_icon SVG SIZE PNG: draws the app's icon at one size, keeping its
// transparency (the desktop wants square PNGs at a few sizes beside the SVG).
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <cstdlib>

#include "engine/sdl/leak_suppressions.h"

// Exits with 2 for a bad command line, before anything is allocated, and with 1 when the SVG
// cannot be read or drawn or the PNG cannot be written.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that does not start with a number, so the range check also turns away
    // a word such as "big".
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "%s: SIZE must be 16 to 1024, not %s\n", argv[0], argv[2]);
        return 2;
    }
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(argv[1], &error);
    if (!handle) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error ? error->message : "not readable");
        if (error) g_error_free(error);
        return 1;
    }
    // A new ARGB32 surface starts fully transparent, so whatever the SVG leaves unpainted stays
    // transparent in the PNG.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    // From here a failure sets the status instead of returning, so the surface and the handle are
    // released either way.
    int status = 0;
    if (!drawn) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error ? error->message : "not drawn");
        status = 1;
    } else if (cairo_surface_write_to_png(surface, argv[3]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: %s not written\n", argv[0], argv[3]);
        status = 1;
    }
    if (error) g_error_free(error);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return status;
}
