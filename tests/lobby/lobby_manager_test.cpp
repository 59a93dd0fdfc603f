// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/lobby_manager.h"

#include <gtest/gtest.h>

#include "common/ad_manager.h"
#include "common/analytics_manager.h"
#include "common/string_cipher.h"
#include "common/xp_system.h"
#include "engine/core/widgets.h"
#include "lobby/splash_manager.h"
#include "tests/lobby/lobby_test_support.h"

using engine::Element;

namespace {

// Drives the ways in and out of the lobby: the splash, sharing, starting a game and the removal of
// a banner. Build registers a small GameScene before loading the lobby, so that the game button
// has a scene to open, and can leave out analytics. Tests press a button, step the driver and then
// read the share, log and scene state.
struct LobbyEntryTest : ::testing::Test, ServiceTestBase {
    LobbyManager* lobby = nullptr;
    XpSystem* xp = nullptr;
    void Build(bool withAnalytics = true) {
        engine.RegisterScene("GameScene", [](Element& root) { root.CreateChild("GameMarker"); });
        Load("LobbyScene", [&](Element& root) {
            if (withAnalytics) root.CreateChild("Analytics").AddComponent<AnalyticsManager>(true);
            xp = &root.CreateChild("Xp").AddComponent<XpSystem>();
            lobby = &root.CreateChild("Lobby").AddComponent<LobbyManager>();
        });
        driver.Step(0);
    }
};

TEST_F(LobbyEntryTest, ShareTextCarriesTheBuildsLinkNotAStoreListing) {
    Build();
    // The adjacent literals are joined at compile time, so QUORVEL_SHARE_LINK has to be a string
    // literal. ShareText reads mShareLink on each call, as the changed link below shows.
    EXPECT_EQ(lobby->ShareText(), "Let's play together!\n" QUORVEL_SHARE_LINK);
    EXPECT_EQ(lobby->ShareText().find("play.google.com"), std::string::npos);
    lobby->mShareLink = "https://example.org/game";
    EXPECT_EQ(lobby->ShareText(), "Let's play together!\nhttps://example.org/game");
}

TEST_F(LobbyEntryTest, EachPressSharesOnceAfterTheFrameAndLogsTheEvent) {
    Build();
    lobby->OnShareButtonClick();
    EXPECT_TRUE(share.shares.empty());  // the sheet waits for the end of the frame
    driver.Step(0);
    lobby->OnShareButtonClick();
    driver.Step(0);
    ASSERT_EQ(share.shares.size(), 2u);
    EXPECT_EQ(share.shares[0].subject, "Quorvel");
    EXPECT_EQ(share.shares[0].text, lobby->ShareText());
    EXPECT_EQ(sink.Count("LogEvent(_): Share_Button"), 2u);
}

TEST_F(LobbyEntryTest, WithoutAnalyticsTheShareSheetStillOpens) {
    Build(false);
    lobby->OnShareButtonClick();
    driver.Step(0);
    EXPECT_EQ(share.shares.size(), 1u);
    EXPECT_FALSE(sink.Contains("LogEvent(_): Share_Button"));
}

TEST_F(LobbyEntryTest, GameButtonSettlesTheBeforeGameXpAndLoadsTheGame) {
    Build();
    // The 17 points are saved under the running count and must appear under the before-game key as
    // soon as the click returns, before the scene changes.
    xp->SaveXp(xp->xpCountKey, 17);
    lobby->OnGameButtonClick();
    EXPECT_EQ(xp->GetXp(xp->xpBeforeGameKey), 17);
    driver.Step(0);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
}

TEST_F(LobbyEntryTest, TheLobbyShowsNoBanner) {
    AdManager* ads = nullptr;
    // The banner is loaded in another scene first, and ads is still used after the lobby has
    // replaced it, so the test depends on the AdManager outliving its scene.
    Load("Game", [&](Element& root) { ads = &root.CreateChild("Ads").AddComponent<AdManager>(); });
    driver.Step(0);
    ads->LoadAndShowBannerAd(false, ScreenOrientation::LandscapeLeft);
    driver.RunFor(2);
    // Without a banner at this point, the checks after Build would pass without proving anything.
    ASSERT_TRUE(ads->IsBannerLoaded());
    Build();
    EXPECT_FALSE(ads->IsBannerLoaded());
    EXPECT_FALSE(ads->HasBannerView());
}

TEST_F(LobbyEntryTest, SplashAsksForThreeHundredFramesAndOpensTheLobbyAfterItsLogo) {
    engine.RegisterScene("LobbyScene", [](Element& root) { root.CreateChild("LobbyMarker"); });
    Element* logo = nullptr;
    Load("Splash", [&](Element& root) {
        logo = &root.CreateChild("Logo");
        logo->AddComponent<engine::FadeGroup>().SetAlpha(0);
        root.CreateChild("Splash").AddComponent<SplashManager>().mLogo = logo;
    });
    double start = driver.Now();
    // The limit of 5 seconds ends the wait if the lobby never opens. The exact time, 1.15 seconds
    // within a millisecond, is checked separately.
    ASSERT_TRUE(driver.RunUntil([&] { return engine.ActiveSceneName() == "LobbyScene"; }, 5));
    EXPECT_NEAR(driver.Now() - start, 1.15, 1e-3);
    EXPECT_EQ(engine.GetPlatform().targetFrameRate, 300);
}

}  // namespace
