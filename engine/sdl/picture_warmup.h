// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures named ahead (engine/services/picture_supply.h) rasterised, or read from the
// picture cache, on a thread of its own while the frames go on; the frame loop hands
// them to the atlas once they are in (TakeReady), and the frame that first shows one
// finds it ready. A picture the frames need before that is prepared by the atlas as
// usual (Adopt then lets the late copy go).
#include <atomic>
#include <thread>
#include <vector>

#include "engine/sdl/svg_raster.h"

namespace engine::sdl {

class PictureWarmup {
  public:
    PictureWarmup() = default;
    ~PictureWarmup();
    PictureWarmup(const PictureWarmup&) = delete;
    PictureWarmup& operator=(const PictureWarmup&) = delete;

    // Starts on the jobs (SpriteAtlas::JobsFor), or keeps them for when the pictures
    // in the works are taken.
    void Start(std::vector<RasterJob> jobs);
    // The pictures done since the last call (none while they are still in the works),
    // starting on those kept meanwhile.
    std::vector<RasterJob> TakeReady();
    // Pictures in the works, or done and not taken yet.
    bool Busy() const { return thread_.joinable() || !working_.empty(); }
    // Waits for the pictures in the works (tests).
    void Wait();

  private:
    std::vector<RasterJob> working_, waiting_;
    std::thread thread_;
    std::atomic<bool> done_{false};
};

}  // namespace engine::sdl
