// SPDX-License-Identifier: GPL-3.0-or-later
// A first win, as a player meets it: the game is won, the lobby counts the won XP up,
// the player presses RATE US while the stars still fly, and the prompt that a first
// win brings comes when the count-up ends, onto the panel already open. Closing it
// once must leave a lobby that takes touches: PLAY starts the next game.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/panel_animations.h"
#include "tests/app/e2e_app.h"
#include "scenes/game_scene_paths.h"
#include "scenes/lobby_scene_paths.h"
#include "scenes/scene_services_paths.h"

namespace game_paths = gamescene::paths;
namespace lobby_paths = lobbyscene::paths;
namespace shared_paths = sceneservices::paths;

namespace {

constexpr uint64_t kWinningSeed = 3;  // the human seat wins this seed's first game

TEST(E2eFirstWin, RatingPressedWhileTheWonXpFliesLeavesTheLobbyUsable) {
    e2e::TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    e2e::SeedScope seed(kWinningSeed);
    e2e::AppRun app(dir.Path());
    app.Start();
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName, 2));
    Autopilot pilot(app.driver);
    const std::optional<ScoreCardReading> card = app.PlayGameFromTheLobby(pilot);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->title, "You Win") << "the seed's game changed";
    app.driver.RunFor(0.5f);
    ASSERT_TRUE(app.Tap("HouseAds/Interstitial/CloseButton"));
    ASSERT_TRUE(app.driver.Touch(game_paths::kLobbyButton));
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName, 1));

    // The stars fly for about two seconds before the count-up starts.
    app.driver.RunFor(0.3f);
    ASSERT_TRUE(app.Visible("XpStars/XpStar0"));
    ASSERT_TRUE(app.Tap(lobby_paths::kRatingButton));
    ASSERT_TRUE(app.Visible(lobby_paths::kRatingPanel));
    ASSERT_TRUE(app.driver.RunUntil([&] { return app.Text(lobby_paths::kHeaderXpText) == "4 / 10"; }, 6));
    app.driver.RunFor(0.5f);
    EXPECT_EQ(app.engine.Prefs().GetInt("IsRatingForcefullyShown", 0), 1);  // the automatic prompt came
    EXPECT_TRUE(app.Visible(lobby_paths::kRatingPanel));

    ASSERT_TRUE(app.Tap(lobby_paths::kRatingCloseButton));
    EXPECT_FALSE(app.Visible(lobby_paths::kRatingPanel));
    EXPECT_EQ(PanelAnimations::instance->ActivePanelCount(), 0);
    EXPECT_FALSE(app.Visible(shared_paths::kDarkOverlay));
    ASSERT_TRUE(app.driver.Touch(lobby_paths::kGameButton));
    EXPECT_TRUE(app.RunUntilScene(kGameSceneName, 1));
    app.Quit();
    EXPECT_EQ(app.UnexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
