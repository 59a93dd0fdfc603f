// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six ad unit identifiers: the SDK's test units for development builds and the
// app's production units (the production rewarded unit is empty: no rewarded ads in
// production). Configuration with these built-in values.
#include <string>

#include "engine/services/house_ads_sdk.h"

struct AdIds {
    std::string TestBannerAdId = engine::HouseAdsSdk::kTestBannerUnit;
    std::string TestInterstitialAdId = engine::HouseAdsSdk::kTestInterstitialUnit;
    std::string TestRewardedAdId = engine::HouseAdsSdk::kTestRewardedUnit;
    std::string BannerAdId = "quorvel/banner-game";
    std::string InterstitialAdId = "quorvel/interstitial-game-over";
    std::string RewardedAdId = "";
};
