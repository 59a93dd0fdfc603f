// SPDX-License-Identifier: GPL-3.0-or-later
// The lobby's ways into a game: PLAY, "Continue game" when a saved game reads, and
// "Play a deal by number"; what each leaves for the game scene, and that the saved
// game is discarded only after asking.
#include <gtest/gtest.h>

#include "gameplay/game_start_request.h"
#include "gameplay/rules/round_state_text.h"
#include "gameplay/saved_game.h"
#include "scenes/lobby_game_start.h"
#include "tests/scenes/scene_test_support.h"
#include "scenes/lobby_scene_paths.h"
#include "tests/support/element_at.h"

namespace lobby_paths = lobbyscene::paths;

using game::GameStartRequest;
using game::TakeGameStartRequest;
using game::SaveGame;
using game::kSavedGameKey;

namespace {

// Drives the real lobby by touch and reads two results: the scene that is active afterwards and
// the start request left for the game scene. That request is held outside the fixture, so SetUp
// takes whatever an earlier test left before a new one is made. Tests that need a saved game write
// it to the preferences first and open the lobby second. Tap then leads either straight to the
// stub game scene or to a panel that still asks something.
struct LobbyStarts : ::testing::Test, ServiceTestBase {
    void SetUp() override { TakeGameStartRequest(); }
    void Open() {
        RegisterLobbyScene(engine, {});
        engine.RegisterScene("GameScene", BuildStubGameScene);
        engine.LoadSceneNow(kLobbySceneName);
        driver.Step(0);
    }
    void Tap(std::string_view path) {
        // A failed ASSERT leaves only this helper, so the calling test goes on and its own checks
        // fail too.
        ASSERT_TRUE(driver.Touch(path)) << path;
        driver.Step(0);
    }
    bool Shown(std::string_view path) {
        // A missing element counts as not shown, and so does an active one whose parent is hidden.
        engine::Element* e = driver.FindElement(path);
        return e && e->ActiveInHierarchy();
    }
    void SaveAGame() {
        rules::RoundState r;
        r.BeginGame(31);
        r.BeginRound(1, 2);
        SaveGame(Prefs(), r);
    }
};

TEST_F(LobbyStarts, WithoutASavedGamePlayStartsANewGameAtOnce) {
    Open();
    EXPECT_FALSE(Shown(lobby_paths::kContinueButton));
    Tap(lobby_paths::kGameButton);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_EQ(TakeGameStartRequest().kind, GameStartRequest::Kind::NewGame);
}

TEST_F(LobbyStarts, ContinueGameResumesTheSavedOne) {
    SaveAGame();
    Open();
    ASSERT_TRUE(Shown(lobby_paths::kContinueButton));
    Tap(lobby_paths::kContinueButton);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_EQ(TakeGameStartRequest().kind, GameStartRequest::Kind::Continue);
    // Continuing does not use up the save; the key is still there once the game scene is active.
    EXPECT_TRUE(Prefs().HasKey(kSavedGameKey));
}

TEST_F(LobbyStarts, PlayAsksBeforeTheSavedGameIsDiscarded) {
    SaveAGame();
    Open();
    Tap(lobby_paths::kGameButton);
    EXPECT_EQ(engine.ActiveSceneName(), kLobbySceneName);
    ASSERT_TRUE(Shown(lobby_paths::kNewGamePanel));
    Tap(lobby_paths::kNewGameCancelButton);
    EXPECT_FALSE(Shown(lobby_paths::kNewGamePanel));
    EXPECT_TRUE(Prefs().HasKey(kSavedGameKey));

    Tap(lobby_paths::kGameButton);
    Tap(lobby_paths::kNewGameButton);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    // Only the confirmed new game removes the save; the cancelled attempt above left the key in
    // place.
    EXPECT_FALSE(Prefs().HasKey(kSavedGameKey));
    EXPECT_EQ(TakeGameStartRequest().kind, GameStartRequest::Kind::NewGame);
}

TEST_F(LobbyStarts, AnUnreadableSaveOffersNoContinue) {
    // The key exists but its text does not read as a game, so the button must depend on reading
    // the save, not on finding the key.
    Prefs().SetString(kSavedGameKey, "quorvel-game 1 5 5");
    engine::MemoryLogSink sink;
    // The sink must be in place before Open, because the one expected error is logged while the
    // lobby opens.
    engine::ScopedLogSink scoped(&sink);
    Open();
    EXPECT_FALSE(Shown(lobby_paths::kContinueButton));
    EXPECT_EQ(sink.Errors().size(), 1u);
}

TEST_F(LobbyStarts, ADealByNumberStartsThatDeal) {
    Open();
    Tap(lobby_paths::kDealButton);
    ASSERT_TRUE(Shown(lobby_paths::kDealPanel));
    auto* field = testfind::ElementAt(driver, lobby_paths::kDealNumberInput).GetComponent<engine::InputField>();
    // Refused as a whole, not read as 12: the lobby stays active and the message names the range.
    field->Type("12x");
    Tap(lobby_paths::kPlayDealButton);
    EXPECT_EQ(engine.ActiveSceneName(), kLobbySceneName);
    EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(driver, lobby_paths::kDealMessage).text,
              "A deal number is a whole number from 1 to 999999.");
    // Type adds to what the field holds, so without this the text would be "12x4242".
    field->SetText("");
    field->Type("4242");
    Tap(lobby_paths::kPlayDealButton);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    const GameStartRequest request = TakeGameStartRequest();
    EXPECT_EQ(request.kind, GameStartRequest::Kind::Deal);
    EXPECT_EQ(request.dealNumber, 4242u);
}

TEST(DealNumberText, OnlyWholeNumbersOfTheRange) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> deal;
    };
    // Both ends of the range are tried with their outer neighbours: 1 and 999999 pass, 0 and
    // 1000000 do not. Leading zeros are accepted ("007" gives 7), while a sign, a space or a
    // trailing letter refuses the whole text.
    for (const Case& c : {Case{"1", 1}, Case{"999999", 999999}, Case{"0", std::nullopt},
                          Case{"1000000", std::nullopt}, Case{"", std::nullopt},
                          Case{"-5", std::nullopt}, Case{"12a", std::nullopt},
                          Case{" 12", std::nullopt}, Case{"007", 7}})
        EXPECT_EQ(lobby_game_start::ParseDealNumber(c.text), c.deal) << c.text;
}

}  // namespace
