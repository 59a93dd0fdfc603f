// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/screenshot.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/sdl/raster_libs.h"

namespace engine::sdl {

// Copies pictures between the renderer, memory and PNG files, with cairo doing the encoding and
// decoding. Pixels stay 32-bit ARGB words, which cairo's 24 and 32-bit formats share, so whole
// rows are copied without conversion. A failure gives an empty image or false.
PixelImage ReadRendererPixels(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return {};
    PixelImage image(w, h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(),
                             w * 4) != 0) {
        Log::Error("Screenshot: pixels not read back: ", SDL_GetError());
        return {};
    }
    // The window is opaque; some back ends leave the alpha byte at 0.
    for (uint32_t& p : image.pixels) p |= 0xFF000000u;
    return image;
}

bool WritePng(const PixelImage& image, const std::string& path) {
    if (image.Empty()) return false;
    std::string why;
    const CairoLibrary* c = Cairo(&why);
    if (!c) {
        Log::Error("Screenshot: ", path, " not written: ", why);
        return false;
    }
    // Cairo sets its own row length, which may exceed width * 4, while the image's rows are
    // packed; hence the copy row by row.
    const int stride = c->cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, image.width);
    cairo_surface_t* surface =
        c->cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or
    // it may work from stale content.
    c->cairo_surface_flush(surface);
    unsigned char* data = c->cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data + size_t(y) * size_t(stride),
                    &image.pixels[size_t(y) * size_t(image.width)], size_t(image.width) * 4);
    c->cairo_surface_mark_dirty(surface);
    const cairo_status_t status = c->cairo_surface_write_to_png(surface, path.c_str());
    c->cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("Screenshot: ", path, " not written: ", c->cairo_status_to_string(status));
        return false;
    }
    return true;
}

PixelImage ReadPng(const std::string& path) {
    const CairoLibrary* c = Cairo();
    if (!c) return {};
    cairo_surface_t* surface = c->cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through an error surface rather than null, so even this one has
    // to be destroyed.
    if (c->cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        c->cairo_surface_destroy(surface);
        return {};
    }
    c->cairo_surface_flush(surface);
    const int w = c->cairo_image_surface_get_width(surface),
              h = c->cairo_image_surface_get_height(surface);
    const int stride = c->cairo_image_surface_get_stride(surface);
    // ARGB32 holds colours multiplied by alpha, undone below; RGB24 leaves its top byte undefined,
    // so that is set to 255.
    const bool hasAlpha = c->cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    PixelImage image(w, h);
    const unsigned char* data = c->cairo_image_surface_get_data(surface);
    for (int y = 0; y < h; ++y)
        std::memcpy(&image.At(0, y), data + size_t(y) * size_t(stride), size_t(w) * 4);
    // The pixel data belongs to the surface, so this comes after the last row is copied.
    c->cairo_surface_destroy(surface);
    if (hasAlpha)
        UnpremultiplyInPlace(image);
    else
        for (uint32_t& p : image.pixels) p |= 0xFF000000u;
    return image;
}

}  // namespace engine::sdl
