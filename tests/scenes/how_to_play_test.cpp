// SPDX-License-Identifier: GPL-3.0-or-later
// "How to play" in the lobby: its button, F1, the offer on a first start, and the
// back key closing it before it asks to quit.
#include <gtest/gtest.h>

#include "common/panel_animations.h"
#include "scenes/how_to_play_panel.h"
#include "scenes/keyboard_focus.h"
#include "scenes/lobby_scene.h"
#include "tests/scenes/scene_test_support.h"
#include "scenes/lobby_scene_paths.h"
#include "scenes/scene_services_paths.h"
#include "tests/support/element_at.h"

namespace lobby_paths = lobbyscene::paths;
namespace shared_paths = sceneservices::paths;

namespace {

struct HowToPlayTest : ::testing::Test, ServiceTestBase {
    void Open(bool offer) {
        LobbySceneOptions options;
        options.offerHowToPlay = offer;
        RegisterLobbyScene(engine, options);
        engine.RegisterScene("GameScene", BuildStubGameScene);
        engine.LoadSceneNow(kLobbySceneName);
        driver.Step(0);
        driver.RunFor(0.5f);
    }
    bool ScreenShows() const {
        const engine::Element* panel = driver.FindElement(shared_paths::kHowToPlayPanel);
        return panel && panel->ActiveSelf() && HowToPlayPanel::instance.Get() && HowToPlayPanel::instance->IsOpen();
    }
    bool QuitQuestionShows() const { return testfind::ElementAt(driver, shared_paths::kBackPanelDark).ActiveSelf(); }
};

TEST_F(HowToPlayTest, TheButtonOpensItOverTheLobbyAndItsButtonsCloseIt) {
    Open(false);
    EXPECT_FALSE(ScreenShows());
    ASSERT_TRUE(driver.Touch(lobby_paths::kHowToPlayButton));
    driver.RunFor(0.5f);
    EXPECT_TRUE(ScreenShows());
    // While it shows, the lobby's buttons below it take no touch.
    EXPECT_FALSE(driver.Touch(lobby_paths::kGameButton));
    ASSERT_TRUE(driver.Touch(shared_paths::kHowToPlayOkButton));
    driver.RunFor(0.5f);
    EXPECT_FALSE(ScreenShows());
    EXPECT_FALSE(testfind::ElementAt(driver, shared_paths::kHowToPlayPanel).ActiveSelf());
}

TEST_F(HowToPlayTest, F1OpensAndClosesIt) {
    Open(false);
    EXPECT_TRUE(driver.PressKey(engine::Key::F1));
    driver.RunFor(0.5f);
    EXPECT_TRUE(ScreenShows());
    EXPECT_TRUE(driver.PressKey(engine::Key::F1));
    driver.RunFor(0.5f);
    EXPECT_FALSE(ScreenShows());
}

// The lobby is driven from the keyboard as the table is: Tab moves the focus over its
// buttons and Enter presses the one in focus.
TEST_F(HowToPlayTest, TabAndEnterPressItsLobbyButton) {
    Open(false);
    const auto& focus = testfind::ComponentAt<KeyboardFocus>(driver, "KeyFocus");
    const engine::Element& button = testfind::ElementAt(driver, lobby_paths::kHowToPlayButton);
    const std::size_t targets = focus.Targets().size();
    ASSERT_GT(targets, 1u);
    for (std::size_t i = 0; i < targets && focus.Focused() != &button; ++i) driver.PressKey(engine::Key::Tab);
    ASSERT_EQ(focus.Focused(), &button);
    EXPECT_FALSE(ScreenShows());
    const engine::Element& marker = testfind::ElementAt(driver, "KeyFocusMarker");
    EXPECT_TRUE(marker.ActiveSelf());
    EXPECT_TRUE(driver.PressKey(engine::Key::Enter));
    driver.RunFor(0.5f);
    EXPECT_TRUE(ScreenShows());
    // The frame does not stay on the panel over the button it marked.
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(HowToPlayTest, OfferedOnlyOnTheFirstStartOfADataDirectory) {
    Open(true);
    EXPECT_TRUE(ScreenShows());
    EXPECT_EQ(Prefs().GetInt(HowToPlayPanel::kOfferedKey, 0), 1);
    engine.LoadScene(kLobbySceneName);
    driver.Step(0);
    driver.RunFor(0.5f);
    EXPECT_FALSE(ScreenShows());
}

TEST_F(HowToPlayTest, BackKeyClosesTheTopmostPanelBeforeAskingToQuit) {
    Open(false);
    ASSERT_TRUE(driver.Touch(lobby_paths::kProfileButton));
    driver.RunFor(0.5f);
    driver.PressKey(engine::Key::F1);
    driver.RunFor(0.5f);
    ASSERT_TRUE(ScreenShows());
    driver.PressBack();
    driver.RunFor(0.5f);
    EXPECT_FALSE(ScreenShows());
    EXPECT_TRUE(testfind::ElementAt(driver, lobby_paths::kProfilePanel).ActiveSelf());
    EXPECT_FALSE(QuitQuestionShows());
    driver.PressBack();
    driver.RunFor(0.5f);
    EXPECT_FALSE(testfind::ElementAt(driver, lobby_paths::kProfilePanel).ActiveSelf());
    EXPECT_FALSE(QuitQuestionShows());
    driver.PressBack();
    driver.RunFor(0.5f);
    EXPECT_TRUE(QuitQuestionShows());
}

}  // namespace

namespace {

// The house promotions lead to what the game has: the banner to "How to play", the
// interstitial (the four-colour deck) to the settings.
TEST_F(HowToPlayTest, PromotionsOpenThePlacesTheyShow) {
    Open(false);
    auto banner = ads.CreateBannerView("unit", {1920, 150}, engine::AdPosition::Bottom);
    banner->LoadAd({});
    driver.RunFor(1);
    banner->Show();
    driver.Step(0);
    ASSERT_TRUE(driver.Touch("HouseAds/Banner"));
    driver.RunFor(0.5f);
    EXPECT_TRUE(ScreenShows());
    driver.PressBack();
    driver.RunFor(0.5f);
    EXPECT_FALSE(ScreenShows());

    std::shared_ptr<engine::InterstitialAd> ad;
    ads.LoadInterstitial(engine::HouseAdsSdk::kTestInterstitialUnit, {},
                         [&](std::shared_ptr<engine::InterstitialAd> a, const engine::AdError*) { ad = a; });
    driver.RunFor(1);
    ASSERT_TRUE(ad);
    ad->Show();
    driver.Step(0);
    ASSERT_TRUE(driver.Touch("HouseAds/Interstitial/OpenButton"));
    driver.RunFor(0.5f);
    EXPECT_TRUE(testfind::ElementAt(driver, shared_paths::kSettingsPanel).ActiveSelf());
    EXPECT_EQ(driver.FindElement("HouseAds/Interstitial"), nullptr);
}

}  // namespace
