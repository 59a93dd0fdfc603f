#pragma once
// Owns one set of platform services and plugs them into an engine's Platform:
// the house ads stand-in, and either the desktop share sheet and link opener or
// their recording headless versions. Keep it alive as long as the engine runs.
#include <memory>

#include "engine/core/platform.h"
#include "engine/services/desktop_services.h"
#include "engine/services/house_ads_sdk.h"

namespace engine {

class PlatformServices {
public:
    enum class Kind { Desktop, Headless };
    explicit PlatformServices(Kind kind) : kind_(kind) {
        if (kind == Kind::Desktop) {
            share_ = std::make_unique<ClipboardShareSheet>();
            opener_ = std::make_unique<XdgUrlOpener>();
        } else {
            share_ = std::make_unique<HeadlessShareSheet>();
            opener_ = std::make_unique<HeadlessUrlOpener>();
        }
    }
    // Leaves the audio device to the front end (SDL) or the caller.
    void Install(Platform& platform) {
        platform.ads = &ads_;
        platform.shareSheet = share_.get();
        platform.urlOpener = opener_.get();
    }
    HouseAdsSdk& Ads() { return ads_; }
    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
    HouseAdsSdk ads_;
    std::unique_ptr<ShareSheet> share_;
    std::unique_ptr<UrlOpener> opener_;
};

}  // namespace engine
