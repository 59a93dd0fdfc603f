// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rasterised pictures kept on disk from one run to the next, so that a start finds
// its first scene's pictures ready: reading them takes about a millisecond, while
// rasterising them takes librsvg tens of milliseconds of CPU and loading librsvg with
// the libraries it pulls in about 12 MB of memory.
//
// An entry is named after the picture, its pixel size and a hash of the SVG file's
// bytes, so an edited picture or another window scale simply makes another entry.
// Entries are written to a temporary name and renamed, so a reader never sees half of
// one (two running games may write the same entry). Each carries a CRC-32 of its
// header and pixels. A missing, short, foreign or damaged entry only means rasterising
// again, and so does anything under an entry's name that is not a regular file (a
// named pipe is never waited on, a symbolic link never followed); nothing here is
// ever an error for the game.
#include <string>

#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

// The process-wide cache directory (created on first write); empty switches the cache
// off, which is the default.
void SetPictureCacheDirectory(const std::string& directory);
std::string PictureCacheDirectory();

// $XDG_CACHE_HOME/quorvel/pictures, else ~/.cache/quorvel/pictures.
std::string DefaultPictureCacheDirectory();

// The entry's file for this job (its SVG is read to hash it); empty when there is no
// cache or the SVG cannot be read.
std::string PictureCacheEntry(const RasterJob& job);
// Fills job.image, job.solid and job.ok from the entry when there is a sound one.
bool LoadCachedPicture(const std::string& entry, RasterJob& job);
// Writes the rasterised job's entry (best effort).
void StoreCachedPicture(const std::string& entry, const RasterJob& job);

}  // namespace engine::sdl
