// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The house-promotion stand-in for the advertising SDK: it "serves" our own promotions,
// drawn as elements on the engine's persistent root (so they stay over scene changes):
//  - banner: a strip of sprite "banner_promo" across the top or bottom of the canvas;
//  - interstitial: a full-screen "interstitial_promo" with a "close_button";
//  - rewarded: a full-screen "rewarded_promo" panel whose close button grants the reward.
// Loads complete after a configurable delay on the engine clock (tween timers, so
// every answer arrives on the main thread from the frame loop) and can be made to fail
// for tests: never, the next N loads, or always. A load for an empty unit id always
// fails, as a real SDK does for an unknown unit.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/services/ads_sdk.h"

namespace engine {

class Element;
class Engine;

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };

class HouseAdsSdk final : public AdsSdk {
public:
    // The stand-in's published test units.
    static constexpr const char* kTestBannerUnit = "house-test/banner";
    static constexpr const char* kTestInterstitialUnit = "house-test/interstitial";
    static constexpr const char* kTestRewardedUnit = "house-test/rewarded";
    static constexpr float kDefaultLoadDelay = 0.5f;
    // The interstitial's close button, under the persistent root.
    static constexpr const char* kInterstitialClosePath = "HouseAds/Interstitial/CloseButton";

    HouseAdsSdk();
    ~HouseAdsSdk() override;

    // --- Behaviour for tests --------------------------------------------------------
    void SetLoadDelay(AdFormat format, float seconds);
    // The next `count` loads of the format fail, then loads succeed again.
    void FailNextLoads(AdFormat format, int count);
    void SetAlwaysFail(AdFormat format, bool alwaysFail);
    // Loads asked for so far (every LoadAd / LoadInterstitial / LoadRewarded call).
    int LoadRequests(AdFormat format) const;
    bool IsInitialized() const { return initialized_; }
    bool RaisesEventsOnMainThread() const { return mainThread_; }

    // --- AdsSdk -----------------------------------------------------------------------
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override { mainThread_ = onMainThread; }
    void SetPromotionHandler(std::function<void(const std::string&)> handler) override {
        promotionHandler_ = std::move(handler);
    }
    // Internal: a promotion was clicked; the app opens what it shows.
    void OpenPromotion(const std::string& promotion) {
        if (promotionHandler_) promotionHandler_(promotion);
    }
    void Initialize(InitCallback onComplete) override;
    AdSize AdaptiveBannerSize(int screenWidth) const override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request,
                      LoadCallback<RewardedAd> onLoaded) override;

    // Internal: decides the outcome of one load and counts it.
    struct Outcome {
        bool fails = false;
        float delay = 0;
    };
    Outcome NextLoad(AdFormat format, const std::string& unitId);
    // Internal: the element on the persistent root under which promotions are drawn
    // (made on first use, again after an engine change).
    Element& Stage();

private:
    struct FormatBehaviour {
        float delay = kDefaultLoadDelay;
        int failNext = 0;
        bool alwaysFail = false;
        int requests = 0;
    };
    FormatBehaviour behaviour_[3];
    bool initialized_ = false;
    bool mainThread_ = false;
    Ref<Element> stage_;
    int serial_ = 0;
    std::function<void(const std::string&)> promotionHandler_;
};

}  // namespace engine
