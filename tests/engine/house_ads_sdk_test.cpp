// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/house_ads_sdk.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/widgets.h"
#include "engine/services/picture_supply.h"
#include "tests/support/element_at.h"

using namespace engine;

namespace {

// Loads, shows, clicks and closes house ads on a headless engine. A load is answered through a
// callback or event once its delay has passed on the driver's clock, so each test has to move time
// with RunFor or Step before it looks for the answer. A shown ad is a subtree under HouseAds,
// which the tests find by path and touch like any other element. Callbacks add to local lists,
// which are then compared whole, so that the order of events is checked as well as their number.
struct HouseAdsTest : ::testing::Test {
    HouseAdsSdk sdk;
    Engine engine;
    HeadlessDriver driver{engine};

    // A test interstitial, loaded (after its delay on the clock).
    std::shared_ptr<InterstitialAd> LoadedInterstitial() {
        std::shared_ptr<InterstitialAd> ad;
        sdk.LoadInterstitial(HouseAdsSdk::kTestInterstitialUnit, {},
                             [&](std::shared_ptr<InterstitialAd> a, const AdError*) { ad = a; });
        // The callback writes to the local above, so the answer has to come within this second. A
        // load that fails leaves the pointer null, which callers check for.
        driver.RunFor(1);
        return ad;
    }
};

TEST_F(HouseAdsTest, BannerLoadsAfterTheDelayAndIsDrawnAtTheBottom) {
    sdk.SetLoadDelay(AdFormat::Banner, 0.75f);
    auto view = sdk.CreateBannerView("unit", sdk.AdaptiveBannerSize(1920), AdPosition::Bottom);
    // Starts at a time the clock cannot show, so an event that did not come cannot pass for an
    // early one.
    double loadedAt = -1;
    view->loaded.Add([&] { loadedAt = driver.Now(); });
    view->LoadAd({});
    driver.RunFor(1);
    EXPECT_NEAR(loadedAt, 0.75, 1e-4);
    EXPECT_EQ(sdk.LoadRequests(AdFormat::Banner), 1);

    view->Show();
    Element* banner = driver.FindElement("HouseAds/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->ActiveInHierarchy());
    EXPECT_NEAR(banner->WorldPosition().y, 0, 1e-3);  // its pivot sits on the bottom edge
    EXPECT_NEAR(banner->Size().x, 1920, 1e-3);
    // The 960 x 150 picture keeps its proportions: as high as the strip, centred in it
    // (not stretched to the strip's 1920 x 90).
    Element* picture = banner->Find("Picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetComponent<Image>()->sprite.name, "banner_promo");
    EXPECT_NEAR(picture->Size().y, banner->Size().y, 1e-3);
    // 960 / 150 is 6.4, so in a strip 90 high the picture is 576 wide, with 672 left free on
    // either side.
    EXPECT_NEAR(picture->Size().x / picture->Size().y, 960.0f / 150.0f, 1e-3);
    EXPECT_NEAR(picture->WorldCenter().x, banner->WorldCenter().x, 1e-3);
    EXPECT_NEAR(picture->WorldCenter().y, banner->WorldCenter().y, 1e-3);

    // The same element is moved, so the pointer found earlier still serves; at the top its pivot
    // sits on the upper edge.
    view->SetPosition(AdPosition::Top);
    EXPECT_NEAR(banner->WorldPosition().y, kCanvasHeight, 1e-3);
    view->Destroy();
    // The banner is looked up anew after this step; the old pointer must not be used once the view
    // is destroyed.
    driver.Step(0);
    EXPECT_EQ(driver.FindElement("HouseAds/Banner"), nullptr);
}

TEST_F(HouseAdsTest, FailureModesNeverFailNTimesAlways) {
    auto view = sdk.CreateBannerView("unit", {1920, 90}, AdPosition::Bottom);
    int loaded = 0, failed = 0;
    view->loaded.Add([&] { ++loaded; });
    view->loadFailed.Add([&](AdError) { ++failed; });
    sdk.FailNextLoads(AdFormat::Banner, 2);
    for (int i = 0; i < 3; ++i) {
        view->LoadAd({});
        // Each load gets its answer before the next one starts, so the first two use up the
        // failures and the third succeeds.
        driver.RunFor(1);
    }
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(loaded, 1);
    sdk.SetAlwaysFail(AdFormat::Banner, true);
    view->LoadAd({});
    // Two loads wait at the same time and each gets its own failure: 2 + 2 = 4.
    view->LoadAd({});
    driver.RunFor(1);
    EXPECT_EQ(failed, 4);
}

TEST_F(HouseAdsTest, AnEmptyUnitNeverLoads) {
    bool answered = false;
    sdk.LoadRewarded("", {}, [&](std::shared_ptr<RewardedAd> ad, const AdError* error) {
        answered = true;
        EXPECT_EQ(ad, nullptr);
        ASSERT_NE(error, nullptr);
    });
    driver.RunFor(1);
    // The checks inside the callback prove nothing unless it ran: an empty unit is answered with
    // an error, not passed over in silence.
    EXPECT_TRUE(answered);
}

TEST_F(HouseAdsTest, AnswersNeverArriveInsideTheCall) {
    sdk.SetLoadDelay(AdFormat::Interstitial, 0);
    bool answered = false;
    sdk.LoadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd>, const AdError*) { answered = true; });
    // Even with no delay the answer waits for the next step, so a caller can finish its own
    // bookkeeping after the call before the callback runs.
    EXPECT_FALSE(answered);
    driver.Step(0);
    EXPECT_TRUE(answered);
}

TEST_F(HouseAdsTest, InterstitialShowsOnceAndClosesByItsButton) {
    std::shared_ptr<InterstitialAd> ad = LoadedInterstitial();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->events.fullScreenContentOpened.Add([&] { events.push_back("opened"); });
    ad->events.fullScreenContentClosed.Add([&] {
        events.push_back("closed");
        ad.reset();  // letting go of the ad inside its own event is allowed
    });
    ad->fullScreenContentFailed.Add([&](AdError) { events.push_back("failed"); });
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    // Showing uses the ad up at once, not when it closes.
    EXPECT_FALSE(ad->CanShowAd());
    Element* shown = driver.FindElement("HouseAds/Interstitial");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<Image>()->sprite.name, "interstitial_promo");
    EXPECT_EQ(testfind::ComponentAt<Image>(*shown, "CloseButton").sprite.name, "close_button");
    ad->Show();  // a second showing fails, as an event
    driver.Step(0);
    // The close handler lets go of the ad, so nothing after this touch may use it.
    EXPECT_TRUE(driver.Touch("HouseAds/Interstitial/CloseButton"));
    driver.Step(0);
    // The second Show reports its failure while the first showing is still open, and leaves it
    // open: the close button works afterwards and "closed" comes once.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "failed", "closed"}));
    EXPECT_EQ(driver.FindElement("HouseAds/Interstitial"), nullptr);
}

// A full-screen promotion is shown a while after it loads (at a game's end): its
// pictures are named to the front end when it loads, so that they are ready by then.
TEST_F(HouseAdsTest, FullScreenPromotionsNameTheirPicturesWhenTheyLoad) {
    // Keeps each request as a list of its own, so that both the number of requests and the names
    // in each can be compared.
    struct Recorded final : PictureSupply {
        std::vector<std::vector<std::string>> asked;
        void Expect(const std::vector<std::string>& sprites) override { asked.push_back(sprites); }
    } pictures;
    engine.GetPlatform().pictures = &pictures;
    sdk.SetLoadDelay(AdFormat::Interstitial, 0.5f);
    std::shared_ptr<InterstitialAd> interstitial;
    sdk.LoadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd> a, const AdError*) { interstitial = a; });
    // A quarter second is short of the 0.5 delay; the next half second brings the clock to 0.75,
    // past it.
    driver.RunFor(0.25);
    EXPECT_TRUE(pictures.asked.empty()) << "named before it loaded";
    driver.RunFor(0.5);
    ASSERT_TRUE(interstitial);
    EXPECT_EQ(pictures.asked,
              (std::vector<std::vector<std::string>>{{"interstitial_promo", "close_button"}}));
    std::shared_ptr<RewardedAd> rewarded;
    sdk.LoadRewarded("unit", {}, [&](std::shared_ptr<RewardedAd> a, const AdError*) { rewarded = a; });
    driver.RunFor(1);
    ASSERT_TRUE(rewarded);
    ASSERT_EQ(pictures.asked.size(), 2u);
    EXPECT_EQ(pictures.asked[1], (std::vector<std::string>{"rewarded_promo", "close_button"}));
    // A load that fails names nothing.
    sdk.FailNextLoads(AdFormat::Interstitial, 1);
    sdk.LoadInterstitial("unit", {}, [](std::shared_ptr<InterstitialAd>, const AdError*) {});
    driver.RunFor(1);
    EXPECT_EQ(pictures.asked.size(), 2u);
    // The platform holds a plain pointer to a local of this test, and the engine lives longer than
    // that local, so the pointer is taken out again.
    engine.GetPlatform().pictures = nullptr;
}

TEST_F(HouseAdsTest, ClickedPromotionsAskTheAppToOpenTheirPlace) {
    std::vector<std::string> opened;
    sdk.SetPromotionHandler([&](const std::string& promotion) { opened.push_back(promotion); });
    auto view = sdk.CreateBannerView("unit", {1920, 150}, AdPosition::Bottom);
    int bannerClicks = 0;
    view->events.clicked.Add([&] { ++bannerClicks; });
    view->LoadAd({});
    driver.RunFor(1);
    // The banner has to be loaded, shown and stepped once before the touch below.
    view->Show();
    driver.Step(0);
    EXPECT_TRUE(driver.Touch("HouseAds/Banner"));
    EXPECT_EQ(bannerClicks, 1);

    std::shared_ptr<InterstitialAd> ad = LoadedInterstitial();
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->events.clicked.Add([&] { events.push_back("clicked"); });
    ad->events.fullScreenContentClosed.Add([&] { events.push_back("closed"); });
    ad->Show();
    driver.Step(0);
    // A click on the picture is only a click; on its drawn button the ad closes as usual first.
    EXPECT_TRUE(driver.TouchAt({300, 540}));
    EXPECT_EQ(events, (std::vector<std::string>{"clicked"}));
    EXPECT_TRUE(driver.Touch("HouseAds/Interstitial/OpenButton"));
    driver.Step(0);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked", "clicked", "closed"}));
    EXPECT_EQ(driver.FindElement("HouseAds/Interstitial"), nullptr);
    // The interstitial was clicked twice but asked for its place once, by way of the button.
    EXPECT_EQ(opened, (std::vector<std::string>{"banner_promo", "interstitial_promo"}));
}

TEST_F(HouseAdsTest, RewardedPanelGrantsItsRewardBeforeClosing) {
    std::shared_ptr<RewardedAd> ad;
    sdk.LoadRewarded(HouseAdsSdk::kTestRewardedUnit, {}, [&](std::shared_ptr<RewardedAd> a, const AdError*) { ad = a; });
    driver.RunFor(1);
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->events.fullScreenContentClosed.Add([&] { events.push_back("closed"); });
    // The reward comes through the callback given to Show and the closing through an event; both
    // write to one list, which shows which came first.
    ad->Show([&](Reward r) { events.push_back("reward " + r.type); });
    EXPECT_EQ(testfind::ComponentAt<Image>(driver, "HouseAds/Rewarded").sprite.name, "rewarded_promo");
    EXPECT_TRUE(driver.Touch("HouseAds/Rewarded/CloseButton"));
    // Both are there right after the touch, with no Step in between.
    EXPECT_EQ(events, (std::vector<std::string>{"reward Coins", "closed"}));
}

TEST_F(HouseAdsTest, InitialisationReportsTheAdapterOnTheNextFrame) {
    InitializationStatus got;
    sdk.Initialize([&](const InitializationStatus& s) { got = s; });
    // The status is still the empty one made above: the callback has not run inside the call.
    EXPECT_TRUE(got.adapters.empty());
    driver.Step(0);
    ASSERT_EQ(got.adapters.size(), 1u);
    EXPECT_EQ(got.adapters[0].state, AdapterState::Ready);
    EXPECT_TRUE(sdk.IsInitialized());
}

}  // namespace
