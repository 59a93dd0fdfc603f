// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ad_manager.h"

#include <gtest/gtest.h>

#include "tests/common/service_test_support.h"

using engine::AdFormat;
using engine::Element;

namespace {

// Runs an AdManager in a headless engine and checks it from outside, through the lines it logs,
// the elements it shows and the ad SDK's count of load requests. A test calls Build, which loads a
// scene holding the manager and runs one frame, then Settle, which lets loads and their retries
// finish, and then shows, closes or destroys ads. Failures meant for the loads made at start are
// queued before Build, the others after the first Settle. The log is shared by the whole test, so
// tests clear it where only the newest lines matter.
struct AdsTest : ::testing::Test, ServiceTestBase {
    AdManager* ads_ = nullptr;

    // Builds the manager; its SDK start runs with the first frame, and the loads
    // started there finish after the stand-in's load delay (0.5 s).
    AdManager& Build(bool developmentBuild = true) {
        // Set before the scene exists, so the manager sees the right kind of build from its first
        // moment; the unit ids depend on it.
        engine.GetPlatform().developmentBuild = developmentBuild;
        Load("Ads", [this](Element& root) { ads_ = &root.CreateChild("AdManager").AddComponent<AdManager>(); });
        // A frame of no length runs the start without using up any of the load delay, so a test
        // can still act while the ads are loading.
        driver.Step(0);
        return *ads_;
    }
    // Long enough for a first load and its three retries: four loads of 0.5 s in a row take 2 s of
    // the five.
    void Settle() { driver.RunFor(5); }
    size_t Errors(const std::string& text) const {
        size_t n = 0;
        for (const auto& e : sink.Errors()) n += e == text;
        return n;
    }
    // rfind with position 0 can match only at the start of the text, so this is a "starts with"
    // test; each match adds 1 to the count. It serves messages whose end varies, such as a
    // response id or an error text.
    size_t ErrorsStartingWith(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& e : sink.Errors()) n += e.rfind(prefix, 0) == 0;
        return n;
    }
    size_t LinesStartingWith(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& e : sink.Lines()) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(AdsTest, DevelopmentBuildsUseTheTestUnitsAndProductionTheAppsOwn) {
    // The development flag alone selects the SDK's test units; the production side is checked with
    // the rewarded unit below.
    AdManager& m = Build(true);
    EXPECT_EQ(m.BannerId(), engine::HouseAdsSdk::kTestBannerUnit);
    EXPECT_EQ(m.InterstitialId(), engine::HouseAdsSdk::kTestInterstitialUnit);
    EXPECT_EQ(m.RewardedId(), engine::HouseAdsSdk::kTestRewardedUnit);
}

TEST_F(AdsTest, StartInitialisesLoadsAheadAndReportsAdapters) {
    AdManager& m = Build();
    // Still at time zero, so everything checked before Settle holds while no load has had time to
    // finish.
    driver.Step(0);
    EXPECT_TRUE(ads.RaisesEventsOnMainThread());
    EXPECT_TRUE(sink.Contains("Adapter: HousePromotionsAdapter is initialized."));
    EXPECT_TRUE(m.HasBannerView());
    EXPECT_FALSE(m.IsBannerLoaded());  // the view is made, not loaded
    // Unlike the two full screen formats, a banner is not loaded ahead: its first request comes
    // from LoadAndShowBannerAd.
    EXPECT_EQ(ads.LoadRequests(AdFormat::Banner), 0);
    EXPECT_TRUE(sink.Contains("Loading the interstitial ad."));
    EXPECT_TRUE(sink.Contains("Loading the rewarded ad."));
    Settle();
    EXPECT_TRUE(m.HasInterstitial());
    EXPECT_TRUE(m.HasRewarded());
    EXPECT_EQ(LinesStartingWith("Interstitial ad loaded with response : ResponseId: house-"), 1u);
}

TEST_F(AdsTest, ProductionRewardedUnitIsEmptySoItsLoadsStopAfterThreeRetries) {
    AdManager& m = Build(false);
    EXPECT_EQ(m.RewardedId(), "");
    Settle();
    // One first load and three retries make four requests and four errors. The try counter counts
    // only the retries, so it ends at 3.
    EXPECT_EQ(ads.LoadRequests(AdFormat::Rewarded), 4);
    EXPECT_EQ(ErrorsStartingWith("Rewarded ad failed to load an ad with error : "), 4u);
    EXPECT_EQ(m.RewardedLoadTryCount(), 3);
    EXPECT_FALSE(m.IsRewardedAdShowable());
    // Cleared so that the empty log proves the call below says nothing at all, where an
    // interstitial that is not ready logs an error.
    sink.Clear();
    m.ShowRewardedAd([] { FAIL() << "no reward without an ad"; });
    EXPECT_TRUE(sink.entries.empty());
}

TEST_F(AdsTest, ABannerShowsAtTheBottom) {
    AdManager& m = Build();
    Settle();
    // With false as the first argument the banner goes to the bottom; AShowingBannerStaysWhereItIs
    // passes true to ask for something else.
    m.LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(sink.Contains("Banner Ad Position : Bottom"));
    Settle();
    EXPECT_TRUE(m.IsBannerLoaded());
    EXPECT_EQ(LinesStartingWith("Banner view loaded an ad with response : ResponseId: house-banner-"), 1u);
    EXPECT_TRUE(sink.Contains("Banner view recorded an impression."));
    EXPECT_TRUE(sink.Contains("Banner view paid 0 USD."));
    Element* banner = driver.FindElement("HouseAds/Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->ActiveInHierarchy());
    EXPECT_NEAR(banner->WorldPosition().y, 0, 1e-3);
}

TEST_F(AdsTest, ABannerFailingFourTimesIsRequestedOnePlusThreeTimes) {
    AdManager& m = Build();
    Settle();
    // Four failures are exactly the first request and its three retries, so nothing is left in the
    // queue for the later request.
    ads.FailNextLoads(AdFormat::Banner, 4);
    m.LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    Settle();
    EXPECT_EQ(ads.LoadRequests(AdFormat::Banner), 4);
    EXPECT_EQ(ErrorsStartingWith("Banner view failed to load an ad with error : "), 4u);
    EXPECT_FALSE(m.IsBannerLoaded());
    // Left alone until the next request, which starts exactly one more load.
    m.LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    // The queued failures are spent, so this load succeeds: 4 + 1 = 5 requests in all.
    Settle();
    EXPECT_EQ(ads.LoadRequests(AdFormat::Banner), 5);
    EXPECT_TRUE(m.IsBannerLoaded());
    EXPECT_EQ(m.BannerLoadTryCount(), 0);  // reset by the success
}

TEST_F(AdsTest, ABannerRequestedBeforeTheSdkIsReadyStillShows) {
    AdManager& m = Build();
    m.LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);  // same frame as the SDK start
    // The request is not repeated, so the banner can load only if the early call was remembered or
    // served once the SDK was ready.
    Settle();
    EXPECT_TRUE(m.IsBannerLoaded());
}

TEST_F(AdsTest, AShowingBannerStaysWhereItIs) {
    AdManager& m = Build();
    Settle();
    m.LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    Settle();
    sink.Clear();
    // The first argument differs from the call before, so a manager that moved or reloaded a
    // showing banner would log a line, make a second request or change the position.
    m.LoadAndShowBannerAd(true, ScreenOrientation::LandscapeLeft);
    Settle();
    EXPECT_TRUE(sink.entries.empty());
    EXPECT_EQ(ads.LoadRequests(AdFormat::Banner), 1);
    EXPECT_EQ(m.BannerViewForTests()->Position(), engine::AdPosition::Bottom);
}

TEST_F(AdsTest, DestroyingTheBanner) {
    AdManager& m = Build();
    Settle();
    // This removes the view made at start, which never loaded anything; the destroy further down
    // meets a banner that was requested and had time to load.
    m.DestroyBannerAd();
    EXPECT_FALSE(m.HasBannerView());
    m.DestroyBannerAd();  // with no banner: only the flag
    EXPECT_FALSE(m.IsBannerLoaded());
    m.LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    Settle();
    m.DestroyBannerAd();
    // The element is looked for only after a frame, as its removal need not be complete when the
    // call returns.
    driver.Step(0);
    EXPECT_FALSE(m.IsBannerLoaded());
    EXPECT_EQ(driver.FindElement("HouseAds/Banner"), nullptr);
}

TEST_F(AdsTest, AnInterstitialThatIsNotReadyIsSkipped) {
    AdManager& m = Build();
    // No Settle before this: no time has passed since the start, so the 0.5 s load cannot be done.
    // The error is logged and nothing is put on screen.
    m.ShowInterstitialAd();
    EXPECT_EQ(Errors("Interstitial ad is not ready yet."), 1u);
    EXPECT_EQ(driver.FindElement("HouseAds/Interstitial"), nullptr);
}

TEST_F(AdsTest, EachShownInterstitialIsReplacedOnceClosed) {
    AdManager& m = Build();
    Settle();
    // The second round proves that the ad loaded after a close can itself be shown and replaced.
    for (int game = 0; game < 2; ++game) {
        sink.Clear();
        m.ShowInterstitialAd();
        EXPECT_TRUE(sink.Contains("Showing interstitial ad."));
        EXPECT_TRUE(sink.Contains("Interstitial ad full screen content opened."));
        ASSERT_TRUE(driver.Touch("HouseAds/Interstitial/CloseButton")) << game;
        auto lines = sink.Lines();
        // Comparing the last three lines checks their order as well: both close messages, which
        // differ only in "ad" and "Ad", come before the new load begins.
        std::vector<std::string> tail(lines.end() - 3, lines.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"Interstitial ad full screen content closed.",
                                                  "Interstitial Ad full screen content closed.",
                                                  "Loading the interstitial ad."}));
        // The used ad is gone as soon as it closes, and the next one is there only after its load
        // has had time to finish.
        EXPECT_FALSE(m.HasInterstitial());
        Settle();
        EXPECT_TRUE(m.HasInterstitial());
    }
    // One load at start and one after each of the two closes.
    EXPECT_EQ(ads.LoadRequests(AdFormat::Interstitial), 3);
}

TEST_F(AdsTest, InterstitialRetriesNeverResetOverTheRun) {
    // Queued before Build, since the start makes the first load. Two loads fail and the third
    // succeeds, which leaves the counter at 2: success does not set it back, unlike the banner's.
    ads.FailNextLoads(AdFormat::Interstitial, 2);
    AdManager& m = Build();
    Settle();
    EXPECT_EQ(m.InterstitialLoadTryCount(), 2);
    EXPECT_TRUE(m.HasInterstitial());
    EXPECT_EQ(sink.Count("Failed to load interstitial ad after 3 trials"), 2u);
    EXPECT_EQ(ErrorsStartingWith("interstitial ad failed to load an ad with error : "), 2u);

    // More failures than can be used: the reload fails and takes the counter from 2 to 3, its one
    // retry fails as well, and no further load is made.
    ads.FailNextLoads(AdFormat::Interstitial, 5);
    m.ShowInterstitialAd();
    driver.Touch("HouseAds/Interstitial/CloseButton");
    Settle();
    // One retry left of the three for the whole run: two loads, then it stops.
    EXPECT_EQ(ads.LoadRequests(AdFormat::Interstitial), 3 + 2);
    EXPECT_EQ(m.InterstitialLoadTryCount(), 3);
    EXPECT_FALSE(m.HasInterstitial());
    // The message is written for each retry and not for each failure: four loads failed in this
    // run, but only three were followed by another try.
    EXPECT_EQ(sink.Count("Failed to load interstitial ad after 3 trials"), 3u);
}

TEST_F(AdsTest, RewardedAdGrantsItsRewardAndReloads) {
    AdManager& m = Build();
    Settle();
    ASSERT_TRUE(m.IsRewardedAdShowable());
    int rewarded = 0;
    m.ShowRewardedAd([&] { ++rewarded; });
    EXPECT_TRUE(sink.Contains("Rewarded ad full screen content opened."));
    ASSERT_TRUE(driver.Touch("HouseAds/Rewarded/CloseButton"));
    // Exactly one reward for one ad shown, even though closing it also starts the next load.
    EXPECT_EQ(rewarded, 1);
    EXPECT_TRUE(sink.Contains("Rewarded ad rewarded the user. Type: Coins, amount: 1."));
    EXPECT_TRUE(sink.Contains("Rewarded ad full screen content closed."));
    EXPECT_TRUE(sink.Contains("Rewarded Ad full screen content closed."));
    Settle();
    EXPECT_EQ(ads.LoadRequests(AdFormat::Rewarded), 2);
    EXPECT_TRUE(m.IsRewardedAdShowable());
}

TEST_F(AdsTest, RewardedRetriesNeverResetEither) {
    // Three failures use up all the retries and the fourth request succeeds, so an ad is ready
    // while the counter already stands at its limit of 3.
    ads.FailNextLoads(AdFormat::Rewarded, 3);
    AdManager& m = Build();
    Settle();
    EXPECT_EQ(m.RewardedLoadTryCount(), 3);
    EXPECT_TRUE(m.IsRewardedAdShowable());
    // Only interstitial retries write this line; the rewarded ones go without it.
    EXPECT_EQ(sink.Count("Failed to load interstitial ad after 3 trials"), 0u);
    // Every later load fails, so the number of requests depends only on the retries still allowed,
    // which is none.
    ads.SetAlwaysFail(AdFormat::Rewarded, true);
    m.ShowRewardedAd(nullptr);
    driver.Touch("HouseAds/Rewarded/CloseButton");
    Settle();
    EXPECT_EQ(ads.LoadRequests(AdFormat::Rewarded), 5);  // 4 at start, 1 reload without retry
}

TEST_F(AdsTest, ASecondManagerDestroysItselfAndTheFirstCleansUpWhenDestroyed) {
    AdManager& m = Build();
    Settle();
    AdManager* second = nullptr;
    Load("Next", [&](Element& root) { second = &root.CreateChild("AdManager").AddComponent<AdManager>(); });
    // The raw pointer cannot tell that its object is gone, while the Ref turns false. It has to be
    // made before the frame in which the duplicate is destroyed.
    engine::Ref<AdManager> ref(second);
    driver.Step(0);
    EXPECT_FALSE(ref);
    // The first manager has outlived the change of scene and is still the shared instance.
    EXPECT_EQ(AdManager::instance.Get(), &m);
    EXPECT_EQ(ads.LoadRequests(AdFormat::Interstitial), 1);  // the duplicate started nothing

    m.LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    Settle();
    // Destroyed while its banner is up: the banner must go with its manager and the shared
    // instance must become empty, or both would outlast their owner.
    engine.Destroy(m.GetElement());
    driver.Step(0);
    EXPECT_EQ(driver.FindElement("HouseAds/Banner"), nullptr);
    EXPECT_FALSE(AdManager::instance);
}

// Uses a bare engine in place of the fixture, so no ad SDK is set up. Each public call must return
// without harm and leave no banner behind. The engine is declared before the driver built on it,
// so it is also destroyed after it.
TEST(AdsWithoutSdk, EveryCallDoesNothing) {
    engine::Engine engine;
    engine::HeadlessDriver driver(engine);
    AdManager* m = nullptr;
    engine.RegisterScene("A", [&](Element& root) { m = &root.CreateChild("Ads").AddComponent<AdManager>(); });
    engine.LoadSceneNow("A");
    driver.RunFor(1);
    m->LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    m->ShowInterstitialAd();
    m->ShowRewardedAd(nullptr);
    m->DestroyBannerAd();
    driver.RunFor(1);
    EXPECT_FALSE(m->IsBannerLoaded());
    EXPECT_FALSE(m->HasBannerView());
}

}  // namespace
