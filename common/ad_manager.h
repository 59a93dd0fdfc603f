// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Banner, interstitial and rewarded advertisements through the platform's AdsSdk: one
// manager for the whole run loads ads ahead of time, reloads them after each showing,
// retries failed loads a bounded number of times and writes a line for every ad event.
// Without an SDK on the platform every call does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/ad_ids.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/services/ads_sdk.h"

enum class ScreenOrientation { Unknown = 0, Portrait, LandscapeLeft, LandscapeRight };

class AdManager : public engine::Component {
public:
    static inline engine::Ref<AdManager> instance;
    // The fixed keyword of interstitial and rewarded requests.
    static constexpr const char* kRequestKeyword = "card-game";

    AdIds mAdIds;  // configuration

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadAndShowBannerAd(bool isOnTop, ScreenOrientation orientation);
    void RepositionBannerAd(engine::AdPosition position);
    void DestroyBannerAd();
    void ShowInterstitialAd();
    void ShowRewardedAd(std::function<void()> onRewarded);
    bool IsRewardedAdShowable() const;

    // State, for tests and diagnostics.
    bool IsBannerLoaded() const { return _isBannerLoaded; }
    bool HasBannerView() const { return _bannerView != nullptr; }
    bool HasInterstitial() const { return _interstitialAd != nullptr; }
    bool HasRewarded() const { return _rewardedAd != nullptr; }
    int32_t BannerLoadTryCount() const { return _bannerLoadTryCount; }
    int32_t InterstitialLoadTryCount() const { return _interstitialLoadTryCount; }
    int32_t RewardedLoadTryCount() const { return _rewardedLoadTryCount; }
    const std::string& BannerId() const { return _bannerId; }
    const std::string& InterstitialId() const { return _interstitialId; }
    const std::string& RewardedId() const { return _rewardedId; }
    engine::BannerView* BannerViewForTests() const { return _bannerView.get(); }

    int32_t _maxBannerAdLoadTryCount = 3;
    int32_t _maxInterstitialAdLoadCount = 3;
    int32_t _maxRewardedAdLoadCount = 3;

    const char* TypeName() const override { return "AdManager"; }

private:
    engine::AdsSdk* Sdk() const;
    void SetAdIds();
    void HandleInitCompleteAction(const engine::InitializationStatus& status);
    void LoadBannerAd(engine::AdPosition position);
    void ListenToAdEvents();
    void LoadInterstitialAd();
    void RegisterEventHandlers(engine::InterstitialAd& ad);
    void RegisterReloadHandler(engine::InterstitialAd& ad);
    void LoadRewardedAd(std::function<void()> callback);
    void RegisterEventHandlers(engine::RewardedAd& ad);
    void RegisterReloadHandler(engine::RewardedAd& ad);

    std::unique_ptr<engine::BannerView> _bannerView;
    std::shared_ptr<engine::InterstitialAd> _interstitialAd;
    std::shared_ptr<engine::RewardedAd> _rewardedAd;
    std::string _bannerId, _interstitialId, _rewardedId;
    int32_t _bannerLoadTryCount = 0;
    int32_t _interstitialLoadTryCount = 0;
    int32_t _rewardedLoadTryCount = 0;
    bool _lastBannerAdPosOnTop = false;
    bool _isBannerLoaded = false;
    ScreenOrientation _lastSceneOrientation = ScreenOrientation::Unknown;
};
