#pragma once
// Rasterises an SVG file with librsvg + cairo to an exact pixel size (the picture is
// stretched to it; our SVGs carry the aspect they are drawn at), straight alpha.
#include <string>

#include "engine/sdl/pixel_image.h"

namespace engine::sdl {

// False (with a reason in *error) when the file is missing or not a valid SVG.
bool RasterizeSvgFile(const std::string& path, int width, int height, PixelImage& out,
                      std::string* error);

}  // namespace engine::sdl
