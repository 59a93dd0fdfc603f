// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the window in the middle of a game: with the game kept in the data directory
// the app quits at once, and the next start offers to continue it where it was; after
// the game's end there is nothing to ask either.
#include <gtest/gtest.h>

#include "gameplay/saved_game.h"
#include "tests/app/e2e_app.h"

namespace {

using e2e::AppRun;

bool Asking(AppRun& app) { return app.Visible("BackPanel/Dark"); }

TEST(CloseWindow, MidGameWithTheGameKeptItQuitsAtOnceAndTheGameWaitsToBeContinued) {
    e2e::TempDir dir;
    e2e::SeedScope seed(21);
    {
        AppRun app(dir.Path());
        app.Start();
        ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
        ASSERT_TRUE(app.Tap("Lobby/GameButton"));
        ASSERT_TRUE(app.RunUntilScene(kGameSceneName));
        app.driver.RunFor(8);  // the shuffle and the deal are done
        ASSERT_TRUE(app.engine.Prefs().HasKey(game::kSavedGameKey));
        // The back key's question says so, and closing asks nothing.
        app.driver.PressBack();
        app.driver.RunFor(0.5f);
        EXPECT_EQ(app.Text("BackPanel/Panel/Message"), "You can continue this game later.");
        ASSERT_TRUE(app.Tap("BackPanel/Panel/StayButton"));
        app.engine.RequestClose();
        EXPECT_TRUE(app.engine.QuitRequested());
        EXPECT_FALSE(Asking(app));
        app.Quit();
    }
    AppRun app(dir.Path());
    app.Start();
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
    EXPECT_TRUE(app.Visible("Lobby/ContinueButton"));
}

// The game's question goes with the game: back in the lobby, closing quits.
TEST(CloseWindow, BackInTheLobbyAfterAGameItQuitsAtOnce) {
    e2e::TempDir dir;
    AppRun app(dir.Path());
    app.Start();
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
    ASSERT_TRUE(app.Tap("Lobby/GameButton"));
    ASSERT_TRUE(app.RunUntilScene(kGameSceneName));
    app.driver.PressBack();
    app.driver.RunFor(0.5f);
    ASSERT_TRUE(app.driver.Touch("BackPanel/Panel/QuitButton"));
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
    app.engine.RequestClose();
    EXPECT_TRUE(app.engine.QuitRequested());
}

}  // namespace
