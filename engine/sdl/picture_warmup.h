// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures named ahead (engine/services/picture_supply.h) rasterised, or read from the
// picture cache, on a thread of its own while the frames go on; the frame loop hands
// them to the atlas once they are in (TakeReady), and the frame that first shows one
// finds it ready. A picture the frames need before that is prepared by the atlas as
// usual (Adopt then lets the late copy go).
#include <future>
#include <vector>

#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

class PictureWarmup {
  public:
    // Starts on the jobs (SpriteAtlas::JobsFor), or keeps them for when the pictures
    // in the works are taken.
    void Start(std::vector<RasterJob> jobs);
    // The pictures done since the last call (none while they are still in the works),
    // starting on those kept meanwhile.
    std::vector<RasterJob> TakeReady();
    // Pictures in the works, or done and not taken yet.
    bool Busy() const { return working_.valid(); }
    // Waits for the pictures in the works (tests).
    void Wait() const;

  private:
    // Its own thread (a future of std::async waits for it when it goes).
    std::future<std::vector<RasterJob>> working_;
    std::vector<RasterJob> waiting_;
};

}  // namespace engine::sdl
