// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The advertising SDK as the game sees it: banner views, interstitials and rewarded
// ads, loaded ahead of time and answered by events. A real mobile SDK can sit behind
// this interface; the desktop build uses the house-promotion stand-in
// (engine/services/house_ads_sdk.h).
//
// Contract:
//  - Every event and completion callback arrives on the engine's main thread, from the
//    frame loop, never from inside the call that caused it.
//  - A load is answered exactly once: loaded or failed (banner), or the completion
//    callback with either an ad or an error (interstitial, rewarded).
//  - Events may have several handlers; they run in the order they were added.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdPosition { Top, Bottom };
const char* ToText(AdPosition position);

enum class AdapterState : int32_t { NotReady = 0, Ready = 1 };

struct AdapterStatus {
    std::string className;
    AdapterState state = AdapterState::NotReady;
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

struct ResponseInfo {
    std::string responseId;
    std::string adapterClassName;
    std::string ToString() const;
};

struct AdValue {
    int64_t value = 0;  // in micros of the currency
    std::string currencyCode;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

// Banner size: the adaptive anchored banner for the current orientation.
struct AdSize {
    int width = 0;
    int height = 0;
};

// A list of handlers of one event.
template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Add(Handler h) { handlers_.push_back(std::move(h)); }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    // The list is copied first: a handler may destroy the ad that raised the event.
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy)
            if (h) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

// Events every format raises.
struct AdEvents {
    AdEvent<AdValue> paid;
    AdEvent<> impressionRecorded;
    AdEvent<> clicked;
    AdEvent<> fullScreenContentOpened;
    AdEvent<> fullScreenContentClosed;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    // Starts a load; later exactly one of `loaded` or `loadFailed` is raised.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    virtual AdPosition Position() const = 0;
    // Removes the banner from the screen; the view raises nothing afterwards.
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    AdEvent<> loaded;
    AdEvent<AdError> loadFailed;
    AdEvents events;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    AdEvents events;
    AdEvent<AdError> fullScreenContentFailed;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // `onReward` runs when the user has earned the reward.
    virtual void Show(std::function<void(Reward)> onReward) = 0;
};

class AdsSdk {
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    template <typename Ad>
    using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, const AdError* error)>;

    virtual ~AdsSdk() = default;
    // Asks for events on the main thread (the stand-in always delivers them there).
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // A click on a promotion of the app's own (not a paid ad) asks the app to open the
    // place it points at; `promotion` is its picture's name. SDKs without such
    // promotions never call it.
    virtual void SetPromotionHandler(std::function<void(const std::string& promotion)> handler) { (void)handler; }
    virtual void Initialize(InitCallback onComplete) = 0;
    virtual AdSize AdaptiveBannerSize(int screenWidth) const = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;
    // On success the callback gets the ad and a null error; on failure a null ad.
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                              LoadCallback<RewardedAd> onLoaded) = 0;
};

}  // namespace engine
