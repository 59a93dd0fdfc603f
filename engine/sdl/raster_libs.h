// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// librsvg and cairo, loaded the first time a picture is rasterised or a PNG read or
// written, rather than linked: with pango, gio, libxml2 and the rest they pull in,
// linking them costs about 11 ms of every start before main() and some megabytes,
// and a start that finds its pictures ready needs none of it. Loading is done once
// and is safe from any thread.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <string>

namespace engine::sdl {

#define QUORVEL_CAIRO_FUNCTIONS(X)                                                              \
    X(cairo_create)                                                                             \
    X(cairo_destroy)                                                                            \
    X(cairo_scale)                                                                              \
    X(cairo_format_stride_for_width)                                                            \
    X(cairo_image_surface_create)                                                               \
    X(cairo_image_surface_create_from_png)                                                      \
    X(cairo_image_surface_get_data)                                                             \
    X(cairo_image_surface_get_format)                                                           \
    X(cairo_image_surface_get_height)                                                           \
    X(cairo_image_surface_get_stride)                                                           \
    X(cairo_image_surface_get_width)                                                            \
    X(cairo_status_to_string)                                                                   \
    X(cairo_surface_destroy)                                                                    \
    X(cairo_surface_flush)                                                                      \
    X(cairo_surface_mark_dirty)                                                                 \
    X(cairo_surface_status)                                                                     \
    X(cairo_surface_write_to_png)

#define QUORVEL_RSVG_FUNCTIONS(X)                                                               \
    X(rsvg_handle_new_from_file)                                                                \
    X(rsvg_handle_get_intrinsic_size_in_pixels)                                                 \
    X(rsvg_handle_render_document)                                                              \
    X(g_object_unref)                                                                           \
    X(g_error_free)

#define QUORVEL_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;

struct CairoLibrary {
    QUORVEL_CAIRO_FUNCTIONS(QUORVEL_DECLARE_FUNCTION)
};

struct RsvgLibrary {
    QUORVEL_RSVG_FUNCTIONS(QUORVEL_DECLARE_FUNCTION)
};

#undef QUORVEL_DECLARE_FUNCTION

// Null when the library cannot be loaded; *error (if given) then says why.
const CairoLibrary* Cairo(std::string* error = nullptr);
const RsvgLibrary* Rsvg(std::string* error = nullptr);

}  // namespace engine::sdl
