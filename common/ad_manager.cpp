// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ad_manager.h"

#include "engine/core/element.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using engine::Log;

namespace {
// Width handed to AdaptiveBannerSize when a banner view is created, whatever the real window
// measures.
constexpr int kFullScreenWidth = 1920;

// Stands in for the error when a load callback brings neither an ad nor an error, so the failure
// line still has something to print.
engine::AdError MissingAdError() { return {0, "No ad was returned."}; }

void LogPaid(const char* who, const engine::AdValue& value) {
    Log::Line(who, " paid ", value.value, " ", value.currencyCode, ".");
}
}  // namespace

// Looked up on each use and never cached. Null means the platform has no ads, so callers check the
// result before going on.
engine::AdsSdk* AdManager::Sdk() const { return GetEngine().GetPlatform().ads; }

// The first manager to wake claims the shared instance and survives scene changes. A later one
// asks for its own element to be destroyed and returns before its unit ids are set, so those stay
// empty.
void AdManager::Awake() {
    if (instance && instance.Get() != this) {
        GetEngine().Destroy(GetElement());
        return;
    }
    GetEngine().DontDestroyOnLoad(GetElement());
    instance = this;
    SetAdIds();
}

// Runs once, from Awake, so the three ids are fixed before Start can lead to a load. Changing
// mAdIds after that has no effect on the requests.
void AdManager::SetAdIds() {
    if (GetEngine().GetPlatform().developmentBuild) {
        _bannerId = mAdIds.TestBannerAdId;
        _interstitialId = mAdIds.TestInterstitialAdId;
        _rewardedId = mAdIds.TestRewardedAdId;
    } else {
        _bannerId = mAdIds.BannerAdId;
        _interstitialId = mAdIds.InterstitialAdId;
        _rewardedId = mAdIds.RewardedAdId;
    }
}

void AdManager::Start() {
    // A duplicate is only marked for destruction in Awake and may still be started.
    if (instance.Get() != this) return;
    engine::AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // Asked for before Initialize, because the handlers in this file read and write the manager's
    // fields without any locking.
    sdk->SetRaiseAdEventsOnMainThread(true);
    // SDK callbacks hold a Ref instead of a bare this. They can fire after the manager is gone,
    // and Get then gives null, which each handler checks before touching a field.
    engine::Ref<AdManager> self(this);
    sdk->Initialize([self](const engine::InitializationStatus& status) {
        if (AdManager* m = self.Get()) m->HandleInitCompleteAction(status);
    });
}

// Each ad is told to Destroy before its pointer is dropped. A duplicate that never got past Start
// holds none of the three, so every branch is skipped for it.
void AdManager::OnDestroy() {
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
}

void AdManager::HandleInitCompleteAction(const engine::InitializationStatus& status) {
    // A banner asked for before the SDK was ready already has its view and its load
    // under way; making a fresh view here would throw that request away.
    if (!_bannerView) LoadBannerAd(engine::AdPosition::Bottom);
    // Interstitial and rewarded ads are requested right away, so that one can be ready by the time
    // the game wants to show it.
    LoadInterstitialAd();
    LoadRewardedAd(nullptr);
    // The adapter states are only logged; an adapter that is not ready holds nothing back.
    for (const engine::AdapterStatus& adapter : status.adapters) {
        if (adapter.state == engine::AdapterState::NotReady)
            Log::Line("Adapter: ", adapter.className, " not ready.");
        else
            Log::Line("Adapter: ", adapter.className, " is initialized.");
    }
}

// ------------------------------------------------------------------- banner

void AdManager::LoadBannerAd(engine::AdPosition position) {
    engine::AdsSdk* sdk = Sdk();
    if (!sdk) return;
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
    _bannerView = sdk->CreateBannerView(_bannerId, sdk->AdaptiveBannerSize(kFullScreenWidth), position);
    // Listeners belong to the view, so each new view needs its own set, attached before LoadAd can
    // raise an event.
    ListenToAdEvents();
}

void AdManager::LoadAndShowBannerAd(bool isOnTop, ScreenOrientation orientation) {
    if (_isBannerLoaded) return;  // a showing banner stays where it is
    // Without an SDK LoadBannerAd would create no view, and the calls on _bannerView below would
    // go through a null pointer.
    if (!Sdk()) return;
    // Remembered for the loadFailed handler, which repeats the request with the same arguments.
    _lastBannerAdPosOnTop = isOnTop;
    _lastSceneOrientation = orientation;
    engine::AdPosition position = isOnTop ? engine::AdPosition::Top : engine::AdPosition::Bottom;
    if (!_bannerView) LoadBannerAd(position);
    Log::Line("Banner Ad Position : ", engine::ToText(position));
    _bannerView->LoadAd(engine::AdRequest{});
    // An existing view may have been created for another edge, such as the Bottom one made at
    // initialization, so the position is set on every request.
    _bannerView->SetPosition(position);
}

void AdManager::ListenToAdEvents() {
    engine::BannerView& view = *_bannerView;
    engine::Ref<AdManager> self(this);
    view.loaded.Add([self] {
        AdManager* m = self.Get();
        // The view can be destroyed between the request and its answer, so both the manager and
        // its view are checked.
        if (!m || !m->_bannerView) return;
        Log::Line("Banner view loaded an ad with response : ", m->_bannerView->GetResponseInfo());
        // From here on LoadAndShowBannerAd returns at once, until DestroyBannerAd clears the flag.
        m->_isBannerLoaded = true;
        // A success gives the next request its full number of retries again.
        m->_bannerLoadTryCount = 0;
        m->_bannerView->Show();
    });
    view.loadFailed.Add([self](engine::AdError error) {
        Log::Error("Banner view failed to load an ad with error : ", error);
        AdManager* m = self.Get();
        if (!m) return;
        // With the limit at 3, the first failure finds a count of 0 and retries, as do those at 1
        // and 2. The fourth finds 3 and stops, so one request leads to at most four loads.
        if (m->_bannerLoadTryCount < m->_maxBannerAdLoadTryCount) {
            ++m->_bannerLoadTryCount;
            m->LoadAndShowBannerAd(m->_lastBannerAdPosOnTop, m->_lastSceneOrientation);
        }
    });
    view.events.paid.Add([](engine::AdValue value) { LogPaid("Banner view", value); });
    view.events.impressionRecorded.Add([] { Log::Line("Banner view recorded an impression."); });
    view.events.clicked.Add([] { Log::Line("Banner view was clicked."); });
    view.events.fullScreenContentOpened.Add([] { Log::Line("Banner view full screen content opened."); });
    view.events.fullScreenContentClosed.Add([] { Log::Line("Banner view full screen content closed."); });
}

void AdManager::RepositionBannerAd(engine::AdPosition position) {
    if (_bannerView) _bannerView->SetPosition(position);
}

void AdManager::DestroyBannerAd() {
    if (_bannerView) {
        _bannerView->Destroy();
        _bannerView.reset();
    }
    // Cleared even when there is no view; otherwise a later LoadAndShowBannerAd would take the
    // banner as still showing.
    _isBannerLoaded = false;
}

// ------------------------------------------------------------------- interstitial

void AdManager::LoadInterstitialAd() {
    engine::AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // The old ad goes before the new request is sent, so HasInterstitial is false while a load is
    // under way.
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    Log::Line("Loading the interstitial ad.");
    engine::Ref<AdManager> self(this);
    sdk->LoadInterstitial(_interstitialId, engine::AdRequest{{kRequestKeyword}},
                          [self](std::shared_ptr<engine::InterstitialAd> ad, const engine::AdError* error) {
                              AdManager* m = self.Get();
                              if (!m) {
                                  // The ad arrived after its manager ended. Nobody else will take
                                  // it over, so it is destroyed here.
                                  if (ad) ad->Destroy();
                                  return;
                              }
                              // A missing ad counts as a failure even when no error comes with it.
                              if (error || !ad) {
                                  Log::Error("interstitial ad failed to load an ad with error : ",
                                             error ? *error : MissingAdError());
                                  if (m->_interstitialLoadTryCount < m->_maxInterstitialAdLoadCount) {
                                      Log::Line("Failed to load interstitial ad after ",
                                                m->_maxInterstitialAdLoadCount, " trials");
                                      ++m->_interstitialLoadTryCount;
                                      m->LoadInterstitialAd();
                                  }
                                  return;
                              }
                              Log::Line("Interstitial ad loaded with response : ", ad->GetResponseInfo());
                              m->_interstitialAd = ad;
                              // Two sets of handlers go on each ad: the first only logs, the
                              // second keeps the supply going by loading the next ad.
                              m->RegisterEventHandlers(*ad);
                              m->RegisterReloadHandler(*ad);
                          });
}

// Shows only an ad that is already loaded. Otherwise it logs an error and returns, without waiting
// or starting a load.
void AdManager::ShowInterstitialAd() {
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        Log::Line("Showing interstitial ad.");
        _interstitialAd->Show();
    } else {
        Log::Error("Interstitial ad is not ready yet.");
    }
}

void AdManager::RegisterEventHandlers(engine::InterstitialAd& ad) {
    ad.events.paid.Add([](engine::AdValue value) { LogPaid("Interstitial ad", value); });
    ad.events.impressionRecorded.Add([] { Log::Line("Interstitial ad recorded an impression."); });
    ad.events.clicked.Add([] { Log::Line("Interstitial ad was clicked."); });
    ad.events.fullScreenContentOpened.Add([] { Log::Line("Interstitial ad full screen content opened."); });
    ad.events.fullScreenContentClosed.Add([] { Log::Line("Interstitial ad full screen content closed."); });
    ad.fullScreenContentFailed.Add([](engine::AdError error) {
        Log::Error("Interstitial ad failed to open full screen content with error : ", error);
    });
}

// A showing ends either by closing or by failing to open, and both start the next load. That load
// also destroys this ad, which _interstitialAd still holds.
void AdManager::RegisterReloadHandler(engine::InterstitialAd& ad) {
    engine::Ref<AdManager> self(this);
    ad.events.fullScreenContentClosed.Add([self] {
        Log::Line("Interstitial Ad full screen content closed.");
        if (AdManager* m = self.Get()) m->LoadInterstitialAd();
    });
    ad.fullScreenContentFailed.Add([self](engine::AdError error) {
        Log::Error("Interstitial ad failed to open full screen content with error : ", error);
        if (AdManager* m = self.Get()) m->LoadInterstitialAd();
    });
}

// ------------------------------------------------------------------- rewarded

void AdManager::LoadRewardedAd(std::function<void()> callback) {
    engine::AdsSdk* sdk = Sdk();
    if (!sdk) return;
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    Log::Line("Loading the rewarded ad.");
    engine::Ref<AdManager> self(this);
    sdk->LoadRewarded(_rewardedId, engine::AdRequest{{kRequestKeyword}},
                      [self, callback](std::shared_ptr<engine::RewardedAd> ad, const engine::AdError* error) {
                          AdManager* m = self.Get();
                          if (!m) {
                              if (ad) ad->Destroy();
                              return;
                          }
                          if (error || !ad) {
                              Log::Error("Rewarded ad failed to load an ad with error : ",
                                         error ? *error : MissingAdError());
                              if (m->_rewardedLoadTryCount < m->_maxRewardedAdLoadCount) {
                                  ++m->_rewardedLoadTryCount;
                                  m->LoadRewardedAd(nullptr);
                              }
                              return;
                          }
                          Log::Line("Rewarded ad loaded with response : ", ad->GetResponseInfo());
                          // Stored before the callback runs, so the callback can already find the
                          // ad through IsRewardedAdShowable or show it.
                          m->_rewardedAd = ad;
                          if (callback) callback();
                          // If the manager was destroyed in the callback, OnDestroy has already
                          // destroyed this ad, so no handlers are added to it.
                          if (m != self.Get()) return;  // the callback may end the manager
                          m->RegisterEventHandlers(*ad);
                          m->RegisterReloadHandler(*ad);
                      });
}

bool AdManager::IsRewardedAdShowable() const { return _rewardedAd && _rewardedAd->CanShowAd(); }

// Does nothing when no ad can be shown, and onRewarded is then not called. Callers can ask
// IsRewardedAdShowable first.
void AdManager::ShowRewardedAd(std::function<void()> onRewarded) {
    if (!IsRewardedAdShowable()) return;
    // The lambda keeps its own copy of onRewarded, since the reward comes after this method has
    // returned. Closing the ad does not call it.
    _rewardedAd->Show([onRewarded](engine::Reward reward) {
        Log::Line("Rewarded ad rewarded the user. Type: ", reward.type, ", amount: ", reward.amount, ".");
        if (onRewarded) onRewarded();
    });
}

void AdManager::RegisterEventHandlers(engine::RewardedAd& ad) {
    ad.events.paid.Add([](engine::AdValue value) { LogPaid("Rewarded ad", value); });
    ad.events.impressionRecorded.Add([] { Log::Line("Rewarded ad recorded an impression."); });
    ad.events.clicked.Add([] { Log::Line("Rewarded ad was clicked."); });
    ad.events.fullScreenContentOpened.Add([] { Log::Line("Rewarded ad full screen content opened."); });
    ad.events.fullScreenContentClosed.Add([] { Log::Line("Rewarded ad full screen content closed."); });
    ad.fullScreenContentFailed.Add([](engine::AdError error) {
        Log::Error("Rewarded ad failed to open full screen content with error : ", error);
    });
}

// Works as for interstitials: closing or failing to open loads the next ad. No callback is passed,
// as nobody is waiting for this load.
void AdManager::RegisterReloadHandler(engine::RewardedAd& ad) {
    engine::Ref<AdManager> self(this);
    ad.events.fullScreenContentClosed.Add([self] {
        Log::Line("Rewarded Ad full screen content closed.");
        if (AdManager* m = self.Get()) m->LoadRewardedAd(nullptr);
    });
    ad.fullScreenContentFailed.Add([self](engine::AdError error) {
        Log::Error("Rewarded ad failed to open full screen content with error : ", error);
        if (AdManager* m = self.Get()) m->LoadRewardedAd(nullptr);
    });
}
