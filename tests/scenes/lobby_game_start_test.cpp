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

using game::GameStartRequest;
using game::TakeGameStartRequest;
using game::SaveGame;
using game::kSavedGameKey;

namespace {

struct LobbyStarts : ::testing::Test, ServiceTestBase {
    void SetUp() override { TakeGameStartRequest(); }
    void Open() {
        RegisterLobbyScene(engine, {});
        engine.RegisterScene("GameScene", BuildStubGameScene);
        engine.LoadSceneNow(kLobbySceneName);
        driver.Step(0);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(driver.Touch(path)) << path;
        driver.Step(0);
    }
    bool Shown(const std::string& path) {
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
    EXPECT_FALSE(Shown("Lobby/ContinueButton"));
    Tap("Lobby/GameButton");
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_EQ(TakeGameStartRequest().kind, GameStartRequest::Kind::NewGame);
}

TEST_F(LobbyStarts, ContinueGameResumesTheSavedOne) {
    SaveAGame();
    Open();
    ASSERT_TRUE(Shown("Lobby/ContinueButton"));
    Tap("Lobby/ContinueButton");
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_EQ(TakeGameStartRequest().kind, GameStartRequest::Kind::Continue);
    EXPECT_TRUE(Prefs().HasKey(kSavedGameKey));
}

TEST_F(LobbyStarts, PlayAsksBeforeTheSavedGameIsDiscarded) {
    SaveAGame();
    Open();
    Tap("Lobby/GameButton");
    EXPECT_EQ(engine.ActiveSceneName(), kLobbySceneName);
    ASSERT_TRUE(Shown("Lobby/NewGamePanel"));
    Tap("Lobby/NewGamePanel/CancelButton");
    EXPECT_FALSE(Shown("Lobby/NewGamePanel"));
    EXPECT_TRUE(Prefs().HasKey(kSavedGameKey));

    Tap("Lobby/GameButton");
    Tap("Lobby/NewGamePanel/NewGameButton");
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_FALSE(Prefs().HasKey(kSavedGameKey));
    EXPECT_EQ(TakeGameStartRequest().kind, GameStartRequest::Kind::NewGame);
}

TEST_F(LobbyStarts, AnUnreadableSaveOffersNoContinue) {
    Prefs().SetString(kSavedGameKey, "quorvel-game 1 5 5");
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scoped(&sink);
    Open();
    EXPECT_FALSE(Shown("Lobby/ContinueButton"));
    EXPECT_EQ(sink.Errors().size(), 1u);
}

TEST_F(LobbyStarts, ADealByNumberStartsThatDeal) {
    Open();
    Tap("Lobby/DealButton");
    ASSERT_TRUE(Shown("Lobby/DealPanel"));
    auto* field = driver.FindElement("Lobby/DealPanel/NumberInput")->GetComponent<engine::InputField>();
    field->Type("12x");
    Tap("Lobby/DealPanel/PlayDealButton");
    EXPECT_EQ(engine.ActiveSceneName(), kLobbySceneName);
    EXPECT_EQ(driver.FindElement("Lobby/DealPanel/Message")->GetComponent<engine::TextLabel>()->text,
              "A deal number is a whole number from 1 to 999999.");
    field->SetText("");
    field->Type("4242");
    Tap("Lobby/DealPanel/PlayDealButton");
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
    for (const Case& c : {Case{"1", 1}, Case{"999999", 999999}, Case{"0", std::nullopt},
                          Case{"1000000", std::nullopt}, Case{"", std::nullopt},
                          Case{"-5", std::nullopt}, Case{"12a", std::nullopt},
                          Case{" 12", std::nullopt}, Case{"007", 7}})
        EXPECT_EQ(lobby_game_start::ParseDealNumber(c.text), c.deal) << c.text;
}

}  // namespace
