// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel as a player uses it: every setting chosen by touch survives a
// restart of the app on the same data directory, and the statistics reset asks first
// and leaves XP and level as they were.
#include <gtest/gtest.h>

#include <string>

#include "common/player_stats_manager.h"
#include "common/settings_keys.h"
#include "common/string_cipher.h"
#include "common/xp_system.h"
#include "gameplay/hand_manager.h"
#include "tests/app/e2e_app.h"

namespace {

using e2e::AppRun;

void OpenLobby(AppRun& app) {
    app.Start();
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
    app.driver.RunFor(1);
}

std::string Value(AppRun& app, const char* row) {
    return app.Text(std::string("SettingsPanel/") + row + "/Button/Label");
}

TEST(SettingsJourney, EverySettingSurvivesARestart) {
    e2e::TempDir dir;
    {
        AppRun app(dir.Path());
        OpenLobby(app);
        ASSERT_TRUE(app.Tap("Lobby/SettingsButton"));
        ASSERT_TRUE(app.Visible("SettingsPanel"));
        EXPECT_EQ(Value(app, "SpeedRow"), "NORMAL");
        EXPECT_EQ(Value(app, "TrickStayRow"), "0.4 s");
        EXPECT_EQ(Value(app, "SoundRow"), "ON");
        EXPECT_EQ(Value(app, "FourColourRow"), "OFF");
        EXPECT_EQ(Value(app, "AutoPlayRow"), "OFF");
        EXPECT_EQ(Value(app, "LanguageRow"), "SYSTEM");
        ASSERT_TRUE(app.Tap("SettingsPanel/SpeedRow/Button"));
        EXPECT_EQ(Value(app, "SpeedRow"), "FAST");
        ASSERT_TRUE(app.Tap("SettingsPanel/SpeedRow/Button"));
        ASSERT_TRUE(app.Tap("SettingsPanel/TrickStayRow/Button"));
        ASSERT_TRUE(app.Tap("SettingsPanel/TrickStayRow/Button"));
        EXPECT_EQ(Value(app, "TrickStayRow"), "2 s");
        ASSERT_TRUE(app.Tap("SettingsPanel/SoundRow/Button"));
        ASSERT_TRUE(app.Tap("SettingsPanel/FourColourRow/Button"));
        ASSERT_TRUE(app.Tap("SettingsPanel/AutoPlayRow/Button"));
        ASSERT_TRUE(app.Tap("SettingsPanel/LanguageRow/Button"));
        ASSERT_TRUE(app.Tap("SettingsPanel/LanguageRow/Button"));
        EXPECT_EQ(Value(app, "LanguageRow"), "DEUTSCH");
        // The lobby's own sound switch shows the change too.
        EXPECT_EQ(app.Sprite("Lobby/SoundButton"), "sound_off");
        app.Quit();
    }
    AppRun app(dir.Path());
    OpenLobby(app);
    ASSERT_TRUE(app.Tap("Lobby/SettingsButton"));
    EXPECT_EQ(Value(app, "SpeedRow"), "VERY FAST");
    EXPECT_EQ(Value(app, "TrickStayRow"), "2 s");
    EXPECT_EQ(Value(app, "SoundRow"), "OFF");
    EXPECT_EQ(Value(app, "FourColourRow"), "ON");
    EXPECT_EQ(Value(app, "AutoPlayRow"), "ON");
    EXPECT_EQ(Value(app, "LanguageRow"), "DEUTSCH");
    // The start reads the language from the same key.
    EXPECT_EQ(app.engine.Prefs().GetString(kLanguageSettingKey, ""), "de");
    EXPECT_EQ(app.Sprite("Lobby/SoundButton"), "sound_off");
    // The lobby moves at its own pace; the game takes the stored speed.
    EXPECT_FLOAT_EQ(app.engine.TimeScale(), 1);
    ASSERT_TRUE(app.Tap("SettingsPanel/CloseButton"));
    ASSERT_TRUE(app.Tap("Lobby/GameButton"));
    ASSERT_TRUE(app.RunUntilScene(kGameSceneName));
    EXPECT_FLOAT_EQ(app.engine.TimeScale(), 4);
    auto* hand = app.Get<game::HandManager>("Managers");
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->mFinishedTrickStay, 2);
}

TEST(SettingsJourney, OpponentsChosenInTheSettingsAreTheLobbysAndTheNextGames) {
    e2e::TempDir dir;
    {
        AppRun app(dir.Path());
        OpenLobby(app);
        ASSERT_TRUE(app.Tap("Lobby/SettingsButton"));
        EXPECT_EQ(Value(app, "OpponentsRow"), "NORMAL");
        ASSERT_TRUE(app.Tap("SettingsPanel/OpponentsRow/Button"));
        EXPECT_EQ(Value(app, "OpponentsRow"), "EXPERT");
        EXPECT_EQ(app.engine.Prefs().GetString(kOpponentsSettingKey), "expert");
        ASSERT_TRUE(app.Tap("SettingsPanel/CloseButton"));
        // The lobby's own switch follows.
        EXPECT_EQ(app.Text("Lobby/OpponentsButton/Label"), "Opponents: Expert");
        app.Quit();
    }
    AppRun app(dir.Path());
    OpenLobby(app);
    EXPECT_EQ(app.Text("Lobby/OpponentsButton/Label"), "Opponents: Expert");
    ASSERT_TRUE(app.Tap("Lobby/SettingsButton"));
    EXPECT_EQ(Value(app, "OpponentsRow"), "EXPERT");
}

TEST(SettingsJourney, StatisticsResetAsksFirstAndKeepsXpAndLevel) {
    e2e::TempDir dir;
    const XpSystem keys;
    const std::string xp = StringCipher::Encrypt("37");
    {
        std::unique_ptr<engine::PrefsStore> store = engine::OpenPrefsStore(dir.Path());
        const auto statKeys = PlayerStatsManager::DefaultKeys();
        store->SetInt(statKeys[0], 9);
        store->SetInt(statKeys[1], 4);
        store->SetInt(statKeys[3], 54);
        store->SetString(keys.xpBeforeGameKey, xp);
        store->SetString(keys.xpCountKey, xp);
        ASSERT_TRUE(store->Commit());
    }
    AppRun app(dir.Path());
    OpenLobby(app);
    const std::string level = app.Text("Lobby/Header/Level");
    const std::string bar = app.Text("Lobby/Header/XpText");
    ASSERT_TRUE(app.Tap("Lobby/SettingsButton"));
    EXPECT_FALSE(app.Visible("SettingsPanel/ResetConfirm"));
    ASSERT_TRUE(app.Tap("SettingsPanel/ResetButton"));
    ASSERT_TRUE(app.Visible("SettingsPanel/ResetConfirm"));
    // "Keep" changes nothing.
    ASSERT_TRUE(app.Tap("SettingsPanel/ResetConfirm/NoButton"));
    EXPECT_FALSE(app.Visible("SettingsPanel/ResetConfirm"));
    EXPECT_EQ(PlayerStatsManager::instance->GetStatistic(Statistics::GAME_COMPLETE, 0), 9);
    ASSERT_TRUE(app.Tap("SettingsPanel/ResetButton"));
    ASSERT_TRUE(app.Tap("SettingsPanel/ResetConfirm/YesButton"));
    ASSERT_TRUE(app.Tap("SettingsPanel/CloseButton"));

    ASSERT_TRUE(app.Tap("Lobby/ProfileButton"));
    EXPECT_EQ(app.Text("ProfilePanel/Stat0"), "0");
    EXPECT_EQ(app.Text("ProfilePanel/Stat1"), "0");
    EXPECT_EQ(app.Text("ProfilePanel/Stat2"), "0.00");  // as the panel writes a percentage of no games
    EXPECT_EQ(app.Text("ProfilePanel/Stat3"), "0");
    EXPECT_EQ(app.Text("ProfilePanel/Level"), level);
    EXPECT_EQ(app.Text("Lobby/Header/XpText"), bar);
    EXPECT_EQ(app.engine.Prefs().GetString(keys.xpCountKey, ""), xp);
    EXPECT_EQ(app.engine.Prefs().GetString(keys.xpBeforeGameKey, ""), xp);
    EXPECT_NE(level, "0");  // 37 XP is past the first levels: a reset to 0 would show
}

}  // namespace
