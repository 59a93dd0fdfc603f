// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keys in a game: Escape closes the panel on top before it asks to leave;
// Ctrl+N and Ctrl+Q ask first while the game is played, and answering "leave" does
// what was asked; the window's close button asks when the game could not be continued
// later; M switches the sound.
#include <gtest/gtest.h>

#include "common/audio_button_manager.h"
#include "tests/scenes/game_run.h"
#include "scenes/game_scene_paths.h"
#include "scenes/scene_services_paths.h"

namespace game_paths = gamescene::paths;
namespace shared_paths = sceneservices::paths;

namespace {

using engine::Key;
using engine::KeyEvent;
using gamerun::GameRun;

struct InGame : ::testing::Test {
    GameRun run{12};
    void SetUp() override {
        run.engine.RegisterScene("LobbyScene", [](engine::Element& root) { root.CreateChild("StubLobby"); });
        run.Load();
        run.driver.RunFor(2);  // the shuffle is under way
    }
    bool Shows(std::string_view path) {
        engine::Element* e = run.engine.SceneRoot().Find(path);
        return e && e->ActiveInHierarchy();
    }
    bool Asking() { return Shows(shared_paths::kBackPanelDark); }
    void Settle() { run.driver.RunFor(0.5f); }
};

TEST_F(InGame, EscapeClosesHowToPlayOverTheBackPanelThenTheQuestionStays) {
    run.driver.PressBack();
    Settle();
    ASSERT_TRUE(Asking());
    ASSERT_TRUE(run.driver.Touch(shared_paths::kHowToPlayButton));
    Settle();
    ASSERT_TRUE(Shows(shared_paths::kHowToPlayPanel));
    run.driver.PressBack();
    Settle();
    EXPECT_FALSE(Shows(shared_paths::kHowToPlayPanel));
    EXPECT_TRUE(Asking());
    EXPECT_EQ(run.engine.ActiveSceneName(), kGameSceneName);
    // The settings, from the same panel; F1 over them, then Escape twice closes both.
    ASSERT_TRUE(run.driver.Touch(shared_paths::kSettingsButton));
    Settle();
    run.driver.PressKey(Key::F1);
    Settle();
    ASSERT_TRUE(Shows(shared_paths::kSettingsPanel) && Shows(shared_paths::kHowToPlayPanel));
    run.driver.PressBack();
    Settle();
    EXPECT_FALSE(Shows(shared_paths::kHowToPlayPanel));
    EXPECT_TRUE(Shows(shared_paths::kSettingsPanel));
    run.driver.PressBack();
    Settle();
    EXPECT_FALSE(Shows(shared_paths::kSettingsPanel));
    EXPECT_TRUE(Asking());
}

TEST_F(InGame, CtrlNAsksFirstAndLeaveStartsANewGame) {
    EXPECT_TRUE(run.driver.PressKey(KeyEvent{Key::N, true}));
    Settle();
    ASSERT_TRUE(Asking());
    // After "Stay" the game goes on, and Ctrl+N asks again.
    ASSERT_TRUE(run.driver.Touch(shared_paths::kStayButton));
    Settle();
    run.driver.PressKey(KeyEvent{Key::N, true});
    Settle();
    engine::Element* before = run.engine.SceneRoot().Find(game_paths::kManagers);
    ASSERT_TRUE(run.driver.Touch(shared_paths::kQuitButton));
    run.driver.Step(0.01f);
    EXPECT_EQ(run.engine.ActiveSceneName(), kGameSceneName);
    EXPECT_NE(run.engine.SceneRoot().Find(game_paths::kManagers), before);  // a new scene
    EXPECT_FALSE(run.engine.QuitRequested());
}

TEST_F(InGame, CtrlQAsksFirstAndLeaveQuits) {
    run.driver.PressKey(KeyEvent{Key::Q, true});
    Settle();
    ASSERT_TRUE(Asking());
    ASSERT_TRUE(run.driver.Touch(shared_paths::kQuitButton));
    EXPECT_TRUE(run.engine.QuitRequested());
}

// This store keeps nothing past the run, so the game could not be continued: the
// window's close button asks first ("leave" quits). With a store on disk it quits at
// once (tests/app/e2e_close_window_test.cpp).
TEST_F(InGame, TheWindowsCloseButtonAsksWhenTheGameCannotBeContinuedLater) {
    ASSERT_TRUE(run.engine.Prefs().IsMemoryOnly());
    run.engine.RequestClose();
    Settle();
    EXPECT_FALSE(run.engine.QuitRequested());
    ASSERT_TRUE(Asking());
    // The question does not promise what the store cannot keep.
    EXPECT_EQ(run.engine.SceneRoot().Find(shared_paths::kBackPanelMessage)->GetComponent<engine::TextLabel>()->Text(),
              "Leaving ends this game: it cannot be saved.");
    ASSERT_TRUE(run.driver.Touch("BackPanel/Panel/StayButton"));
    Settle();
    EXPECT_FALSE(run.engine.QuitRequested());
    run.engine.RequestClose();
    Settle();
    ASSERT_TRUE(run.driver.Touch("BackPanel/Panel/QuitButton"));
    EXPECT_TRUE(run.engine.QuitRequested());
}

TEST_F(InGame, MSwitchesTheSoundBothWays) {
    auto sound = [&] { return run.engine.Prefs().GetInt(AudioButtonManager::IsAudioOnPlayerPref, 1); };
    ASSERT_EQ(sound(), 1);
    run.driver.PressKey(Key::M);
    EXPECT_EQ(sound(), 0);
    run.driver.PressKey(Key::M);
    EXPECT_EQ(sound(), 1);
}

TEST(AfterTheGame, CtrlQQuitsAtOnceOnceTheGameIsOver) {
    GameRun run(12);
    run.Load();
    ASSERT_TRUE(run.PlayToGameOver());
    run.driver.PressKey(KeyEvent{Key::Q, true});
    EXPECT_TRUE(run.engine.QuitRequested());
}

// After the game's end the back key's question promises no game to continue.
TEST(AfterTheGame, TheLeaveQuestionPromisesNothingToContinue) {
    GameRun run(12);
    run.Load();
    ASSERT_TRUE(run.PlayToGameOver());
    run.driver.PressBack();
    run.driver.RunFor(0.5f);
    engine::Element* message = run.engine.SceneRoot().Find(shared_paths::kBackPanelMessage);
    ASSERT_TRUE(message && message->ActiveInHierarchy());
    EXPECT_EQ(message->GetComponent<engine::TextLabel>()->Text(), "See you at the table again soon.");
}

}  // namespace
