// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rasterises an SVG file with librsvg + cairo to an exact pixel size (the picture is
// stretched to it; our SVGs carry the aspect they are drawn at), straight alpha.
#include <array>
#include <string>
#include <vector>

#include "engine/sdl/pixel_image.h"

namespace engine::sdl {

// False (with a reason in *error) when the file is missing or not a valid SVG.
bool RasterizeSvgFile(const std::string& path, int width, int height, PixelImage& out,
                      std::string* error);

struct RasterJob {
    std::string name;  // the sprite's, for the caller
    std::string path;
    int width = 0, height = 0;
    PixelImage image;   // out
    std::string error;  // out, when !ok
    bool ok = false;    // out
    std::array<PixelBox, 2> solid{};  // out: OpaqueCross of the image
};

// Runs the jobs on up to `maxThreads` threads (the calling one included), taking
// each picture from the picture cache when it is there (picture_cache.h) and putting
// it there when it had to be rasterised. librsvg and cairo work on separate handles
// and surfaces from several threads at once.
void RasterizeJobs(std::vector<RasterJob>& jobs, unsigned maxThreads = 6);

}  // namespace engine::sdl
