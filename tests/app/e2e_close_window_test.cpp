// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window in the middle of a game: with the game kept in the data directory
// the app quits at once, and the next start offers to continue it where it was; after
// the game's end there is nothing to ask either.
#include <gtest/gtest.h>

#include "gameplay/saved_game.h"
#include "scenes/lobby_scene_paths.h"
#include "scenes/scene_services_paths.h"
#include "tests/app/e2e_app.h"

namespace lobby_paths = lobbyscene::paths;
namespace shared_paths = sceneservices::paths;

namespace {

using e2e::AppRun;

bool Asking(AppRun& app) { return app.Visible(shared_paths::kBackPanelDark); }

TEST(CloseWindow, MidGameWithTheGameKeptItQuitsAtOnceAndTheGameWaitsToBeContinued) {
    e2e::TempDir dir;
    e2e::SeedScope seed(21);
    {
        AppRun app(dir.Path());
        app.Start();
        ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
        ASSERT_TRUE(app.Tap(lobby_paths::kGameButton));
        ASSERT_TRUE(app.RunUntilScene(kGameSceneName));
        app.driver.RunFor(8);  // the shuffle and the deal are done
        ASSERT_TRUE(app.engine.Prefs().HasKey(game::kSavedGameKey));
        // The back key's question says so, and closing asks nothing.
        app.driver.PressBack();
        app.driver.RunFor(0.5f);
        EXPECT_EQ(app.Text(shared_paths::kBackPanelMessage), "You can continue this game later.");
        ASSERT_TRUE(app.Tap(shared_paths::kStayButton));
        app.engine.RequestClose();
        EXPECT_TRUE(app.engine.QuitRequested());
        EXPECT_FALSE(Asking(app));
        app.Quit();
    }
    AppRun app(dir.Path());
    app.Start();
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
    EXPECT_TRUE(app.Visible(lobby_paths::kContinueButton));
}

// The game's question goes with the game: back in the lobby, closing quits.
TEST(CloseWindow, BackInTheLobbyAfterAGameItQuitsAtOnce) {
    e2e::TempDir dir;
    AppRun app(dir.Path());
    app.Start();
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
    ASSERT_TRUE(app.Tap(lobby_paths::kGameButton));
    ASSERT_TRUE(app.RunUntilScene(kGameSceneName));
    app.driver.PressBack();
    app.driver.RunFor(0.5f);
    ASSERT_TRUE(app.driver.Touch(shared_paths::kQuitButton));
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
    app.engine.RequestClose();
    EXPECT_TRUE(app.engine.QuitRequested());
}

}  // namespace
