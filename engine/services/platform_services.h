// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owns one set of platform services and plugs them into an engine's Platform: the
// house ads stand-in, a share sheet and a link opener. Without a share sheet and
// opener of its own it uses the headless versions, which only record what they were
// asked (tests, --headless); the window passes the SDL ones (engine/sdl/sdl_services.h).
// Keep it alive as long as the engine runs.
#include <memory>

#include "engine/core/platform.h"
#include "engine/services/desktop_services.h"
#include "engine/services/house_ads_sdk.h"

namespace engine {

class PlatformServices {
public:
    PlatformServices()
        : PlatformServices(std::make_unique<HeadlessShareSheet>(), std::make_unique<HeadlessUrlOpener>()) {}
    PlatformServices(std::unique_ptr<ShareSheet> share, std::unique_ptr<UrlOpener> opener)
        : share_(std::move(share)), opener_(std::move(opener)) {}
    // Leaves the audio device to the front end (SDL) or the caller.
    void Install(Platform& platform) {
        platform.ads = &ads_;
        platform.shareSheet = share_.get();
        platform.urlOpener = opener_.get();
    }
    HouseAdsSdk& Ads() { return ads_; }
    ShareSheet& Share() { return *share_; }
    UrlOpener& Opener() { return *opener_; }

private:
    HouseAdsSdk ads_;
    std::unique_ptr<ShareSheet> share_;
    std::unique_ptr<UrlOpener> opener_;
};

}  // namespace engine
