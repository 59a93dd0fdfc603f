// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/game_back_panel.h"

#include <gtest/gtest.h>

#include "common/panel_animations.h"
#include "tests/common/service_test_support.h"

using engine::Element;

namespace {

// Checks the panel that the back key opens and what its quit button does in the game and in the
// lobby. Build makes a scene with the panel, its own dark background and a PanelAnimations that
// lists the panel, because the back panel is opened through that class. Tests then press back or
// call the methods directly, and read the log, the active flags and the engine's scene and quit
// state. The inGame flag decides between returning to the lobby and ending the app.
struct BackPanelTest : ::testing::Test, ServiceTestBase {
    GameBackPanel* back = nullptr;
    engine::Image* dark = nullptr;
    engine::FadeGroup* panel = nullptr;
    int callbacks = 0;

    void Build(bool inGame) {
        // Registered in both cases, so that quitting from the game has a scene to go to. The lobby
        // test's own scene is called "Lobby", which lets it see that this one was not loaded.
        engine.RegisterScene("LobbyScene", [](Element& root) { root.CreateChild("LobbyMarker"); });
        Load(inGame ? "GameScene" : "Lobby", [this, inGame](Element& root) {
            Element& d = root.CreateChild("Dark");
            dark = &d.AddComponent<engine::Image>(engine::SpriteAsset{}, engine::Color{0, 0, 0, 0});
            d.SetActive(false);
            Element& p = root.CreateChild("Panel");
            p.SetActive(false);
            panel = &p.AddComponent<engine::FadeGroup>();
            auto& panels = root.CreateChild("Panels").AddComponent<PanelAnimations>();
            // Only listed panels can be toggled; left out, the panel would stay closed and an
            // error would be logged.
            panels.mAllPanelTransforms = {&p};
            back = &root.CreateChild("Back").AddComponent<GameBackPanel>();
            back->mBackPanelCg = panel;
            back->backPanelDarkBackground = dark;
            back->isInGameScene = inGame;
            back->onReturningToLobbyCallback = [this] { ++callbacks; };
        });
        driver.Step(0);
    }
    // Counts openings only, by their log line: the first "Panel" is part of the message and the
    // second is the element's name.
    size_t Toggles() const { return sink.Count("__TogglePanel: Panel Panel, isOn = True"); }
};

TEST_F(BackPanelTest, BackKeyOpensThePanelWithItsOwnDarkBackground) {
    Build(true);
    driver.PressBack();
    EXPECT_EQ(Toggles(), 1u);
    driver.RunFor(0.5f);
    EXPECT_TRUE(dark->GetElement().ActiveSelf());
    EXPECT_FLOAT_EQ(dark->color.a, 0.65f);
    EXPECT_TRUE(panel->GetElement().ActiveSelf());
}

TEST_F(BackPanelTest, BackKeyWhileOpenOrClosingDoesNothing) {
    Build(true);
    driver.PressBack();
    driver.RunFor(0.5f);
    driver.PressBack();
    EXPECT_EQ(Toggles(), 1u);
    back->HideBackPanel();
    // The back key stays without effect until the background is hidden, not just until the panel
    // has left. With the 0.2 s below, 0.5 s have passed and the 0.4 s fade is over.
    driver.RunFor(0.3f);  // the background's 0.4 s fade is not over
    driver.PressBack();
    EXPECT_EQ(Toggles(), 1u);
    driver.RunFor(0.2f);
    EXPECT_FALSE(dark->GetElement().ActiveSelf());
    driver.PressBack();
    EXPECT_EQ(Toggles(), 2u);
}

TEST_F(BackPanelTest, QuitInTheGameReturnsToTheLobby) {
    Build(true);
    back->OnQuitButtonClick();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(sink.Contains("__OnQuitButtonClick: On Click, isInGameScene = True"));
    EXPECT_FALSE(sink.Contains("__OnQuitButtonClick: Quit game"));
    // The change of scene is checked after a frame, as it need not happen within the click.
    driver.Step(0);
    EXPECT_EQ(engine.ActiveSceneName(), "LobbyScene");
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(BackPanelTest, QuitInTheLobbyQuitsTheApp) {
    Build(false);
    back->OnQuitButtonClick();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"__OnQuitButtonClick: On Click, isInGameScene = False",
                                                      "__OnQuitButtonClick: Quit game"}));
    EXPECT_TRUE(engine.QuitRequested());
    // A frame is given for a change of scene to happen, so the unchanged name shows that none was
    // asked for.
    driver.Step(0);
    EXPECT_EQ(engine.ActiveSceneName(), "Lobby");
}

}  // namespace
