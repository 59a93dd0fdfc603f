// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/svg_raster.h"

#include "engine/sdl/picture_cache.h"
#include "engine/sdl/raster_libs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace engine::sdl {

// Turns SVG files into straight-alpha images, singly or as a batch. RasterizeSvgFile draws through
// the cairo and librsvg function tables into a surface and copies its pixels out. RasterizeJobs
// lets several threads claim jobs from one counter, and each tries the picture cache before it
// draws. A failure stays with its own job as ok and error, and the rest go on.
bool RasterizeSvgFile(const std::string& path, int width, int height, PixelImage& out,
                      std::string* error) {
    std::string why;
    const CairoLibrary* c = Cairo(&why);
    const RsvgLibrary* r = c ? Rsvg(&why) : nullptr;
    if (!r) {
        if (error) *error = "no SVG rasteriser: " + why;
        return false;
    }
    GError* gerr = nullptr;
    RsvgHandle* handle = r->rsvg_handle_new_from_file(path.c_str(), &gerr);
    if (!handle) {
        if (error) *error = gerr ? gerr->message : "cannot read";
        if (gerr) r->g_error_free(gerr);
        return false;
    }
    cairo_surface_t* surface = c->cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = c->cairo_create(surface);

    // Stretch the document's viewBox onto the whole target, whatever its aspect.
    gdouble docW = 0, docH = 0;
    if (!r->rsvg_handle_get_intrinsic_size_in_pixels(handle, &docW, &docH) || docW <= 0 ||
        docH <= 0) {
        docW = width;
        docH = height;
    }
    // Each axis has its own factor: a 48x48 document on a 96x72 target is scaled by 2 across and
    // 1.5 down.
    c->cairo_scale(cr, width / docW, height / docH);
    RsvgRectangle viewport{0, 0, docW, docH};
    const bool ok = r->rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    c->cairo_destroy(cr);
    c->cairo_surface_flush(surface);

    if (ok) {
        out = PixelImage(width, height);
        const unsigned char* data = c->cairo_image_surface_get_data(surface);
        const int stride = c->cairo_image_surface_get_stride(surface);
        // Copied row by row, since cairo's stride may be longer than width * 4 bytes.
        for (int y = 0; y < height; ++y)
            std::memcpy(&out.At(0, y), data + size_t(y) * size_t(stride), size_t(width) * 4);
        // Cairo's ARGB32 holds colours already multiplied by alpha.
        UnpremultiplyInPlace(out);
    } else if (error) {
        *error = gerr ? gerr->message : "cannot render";
    }
    if (gerr) r->g_error_free(gerr);
    c->cairo_surface_destroy(surface);
    r->g_object_unref(handle);
    return ok;
}

void RasterizeJobs(std::vector<RasterJob>& jobs, unsigned maxThreads) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to one thread, so no two write the same job; the vector must
        // not be resized meanwhile.
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            RasterJob& j = jobs[i];
            const std::string entry = PictureCacheEntry(j);
            if (LoadCachedPicture(entry, j)) continue;
            j.ok = RasterizeSvgFile(j.path, j.width, j.height, j.image, &j.error);
            if (!j.ok) continue;
            j.solid = OpaqueCross(j.image);
            StoreCachedPicture(entry, j);
        }
    };
    const unsigned wanted = unsigned(std::min<size_t>(jobs.size(), std::max(maxThreads, 1u)));
    // With 3 jobs, a limit of 6 and 8 cores this gives 3: two new threads and the caller.
    // hardware_concurrency may return 0, which becomes 1.
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, std::max(wanted, 1u));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

}  // namespace engine::sdl
