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
#include "scenes/game_scene_paths.h"
#include "scenes/lobby_scene_paths.h"
#include "scenes/scene_services_paths.h"

namespace lobby_paths = lobbyscene::paths;
namespace shared_paths = sceneservices::paths;

namespace {

using e2e::AppRun;

// The ASSERT inside needs a void function, and when it fails it leaves only this helper: the
// failure is recorded, but the calling test goes on with its next line.
void OpenLobby(AppRun& app) {
    app.Start();
    ASSERT_TRUE(app.RunUntilScene(kLobbySceneName));
    app.driver.RunFor(1);
}

// The caption of a settings row's value button.
std::string Value(AppRun& app, std::string_view button) { return app.Text(shared_paths::LabelOf(button)); }

// Two runs share one data directory, one after the other. The first changes each setting from its
// default, and the second reads the captions before it taps any of them, so what it sees can only
// have come from the directory.
TEST(SettingsJourney, EverySettingSurvivesARestart) {
    e2e::TempDir dir;
    {
        // The inner block makes this run end and be destroyed before the second AppRun is built on
        // the same directory.
        AppRun app(dir.Path());
        OpenLobby(app);
        ASSERT_TRUE(app.Tap(lobby_paths::kSettingsButton));
        ASSERT_TRUE(app.Visible(shared_paths::kSettingsPanel));
        // The directory is new and empty, so these are the defaults. The number of taps below is
        // counted from them: a changed default or a new value in a cycle shifts the captions
        // expected later.
        EXPECT_EQ(Value(app, shared_paths::kSpeedButton), "NORMAL");
        EXPECT_EQ(Value(app, shared_paths::kTrickStayButton), "0.4 s");
        EXPECT_EQ(Value(app, shared_paths::kSoundButton), "ON");
        EXPECT_EQ(Value(app, shared_paths::kFourColourButton), "OFF");
        EXPECT_EQ(Value(app, shared_paths::kAutoPlayButton), "OFF");
        EXPECT_EQ(Value(app, shared_paths::kLanguageButton), "SYSTEM");
        // Each tap moves on by one value. Two taps go from NORMAL through FAST to VERY FAST, and
        // the last caption is read only after the restart.
        ASSERT_TRUE(app.Tap(shared_paths::kSpeedButton));
        EXPECT_EQ(Value(app, shared_paths::kSpeedButton), "FAST");
        ASSERT_TRUE(app.Tap(shared_paths::kSpeedButton));
        // Two taps lead from 0.4 s to 2 s; the caption between them is not checked.
        ASSERT_TRUE(app.Tap(shared_paths::kTrickStayButton));
        ASSERT_TRUE(app.Tap(shared_paths::kTrickStayButton));
        EXPECT_EQ(Value(app, shared_paths::kTrickStayButton), "2 s");
        // Sound, four colours and auto play are two-way switches, so a single tap gives the
        // opposite of the default: OFF, ON and ON in the second run.
        ASSERT_TRUE(app.Tap(shared_paths::kSoundButton));
        ASSERT_TRUE(app.Tap(shared_paths::kFourColourButton));
        ASSERT_TRUE(app.Tap(shared_paths::kAutoPlayButton));
        // Two taps again, from SYSTEM to DEUTSCH, which the store keeps as the code "de" and not
        // as the caption.
        ASSERT_TRUE(app.Tap(shared_paths::kLanguageButton));
        ASSERT_TRUE(app.Tap(shared_paths::kLanguageButton));
        EXPECT_EQ(Value(app, shared_paths::kLanguageButton), "DEUTSCH");
        // The lobby's own sound switch shows the change too.
        EXPECT_EQ(app.Sprite(lobby_paths::kSoundButton), "sound_off");
        app.Quit();
    }
    AppRun app(dir.Path());
    OpenLobby(app);
    ASSERT_TRUE(app.Tap(lobby_paths::kSettingsButton));
    // Nothing has been tapped in this panel since the restart, so each caption has to match what
    // the first run left behind.
    EXPECT_EQ(Value(app, shared_paths::kSpeedButton), "VERY FAST");
    EXPECT_EQ(Value(app, shared_paths::kTrickStayButton), "2 s");
    EXPECT_EQ(Value(app, shared_paths::kSoundButton), "OFF");
    EXPECT_EQ(Value(app, shared_paths::kFourColourButton), "ON");
    EXPECT_EQ(Value(app, shared_paths::kAutoPlayButton), "ON");
    EXPECT_EQ(Value(app, shared_paths::kLanguageButton), "DEUTSCH");
    // The start reads the language from the same key.
    EXPECT_EQ(app.engine.Prefs().GetString(kLanguageSettingKey, ""), "de");
    EXPECT_EQ(app.Sprite(lobby_paths::kSoundButton), "sound_off");
    // The lobby moves at its own pace; the game takes the stored speed.
    EXPECT_FLOAT_EQ(app.engine.TimeScale(), 1);
    // The panel is closed first, so that the touch on the game button goes to the lobby.
    ASSERT_TRUE(app.Tap(shared_paths::kSettingsCloseButton));
    ASSERT_TRUE(app.Tap(lobby_paths::kGameButton));
    ASSERT_TRUE(app.RunUntilScene(kGameSceneName));
    // VERY FAST is a time scale of 4. It was still 1 in the lobby, so the change comes with the
    // game scene.
    EXPECT_FLOAT_EQ(app.engine.TimeScale(), 4);
    auto* hand = app.Get<game::HandManager>(gamescene::paths::kManagers);
    ASSERT_NE(hand, nullptr);
    // The caption "2 s" reaches the hand manager as the plain number 2, in seconds.
    EXPECT_FLOAT_EQ(hand->mFinishedTrickStay, 2);
}

// The same choice can be seen in two places, the settings row and the lobby's own switch. The test
// changes it in the first and reads it in the second, both at once and after a restart.
TEST(SettingsJourney, OpponentsChosenInTheSettingsAreTheLobbysAndTheNextGames) {
    e2e::TempDir dir;
    {
        AppRun app(dir.Path());
        OpenLobby(app);
        ASSERT_TRUE(app.Tap(lobby_paths::kSettingsButton));
        EXPECT_EQ(Value(app, shared_paths::kOpponentsButton), "NORMAL");
        ASSERT_TRUE(app.Tap(shared_paths::kOpponentsButton));
        EXPECT_EQ(Value(app, shared_paths::kOpponentsButton), "EXPERT");
        // The stored word is lower case, while the row shows EXPERT and the lobby shows Expert:
        // three spellings of one value, so a changed caption must not change what is stored.
        EXPECT_EQ(app.engine.Prefs().GetString(kOpponentsSettingKey), "expert");
        ASSERT_TRUE(app.Tap(shared_paths::kSettingsCloseButton));
        // The lobby's own switch follows.
        EXPECT_EQ(app.Text(shared_paths::LabelOf(lobby_paths::kOpponentsButton)), "Opponents: Expert");
        app.Quit();
    }
    AppRun app(dir.Path());
    OpenLobby(app);
    // Read before the settings panel is opened in this run, so the lobby must have taken the value
    // from the store by itself.
    EXPECT_EQ(app.Text(shared_paths::LabelOf(lobby_paths::kOpponentsButton)), "Opponents: Expert");
    ASSERT_TRUE(app.Tap(lobby_paths::kSettingsButton));
    EXPECT_EQ(Value(app, shared_paths::kOpponentsButton), "EXPERT");
}

TEST(SettingsJourney, StatisticsResetAsksFirstAndKeepsXpAndLevel) {
    e2e::TempDir dir;
    // Needed only for the names of its keys; the app's own XP system is created later by the run.
    const XpSystem keys;
    // XP is kept as an encrypted string, so the starting value has to be written in that form. The
    // checks at the end compare this same text.
    const std::string xp = StringCipher::Encrypt("37");
    {
        // The store is filled before the app exists and is closed at the end of the block, so the
        // app starts with these figures as if earlier games had left them.
        std::unique_ptr<engine::PrefsStore> store = engine::OpenPrefsStore(dir.Path());
        const auto statKeys = PlayerStatsManager::DefaultKeys();
        // Slot 0 is GAME_COMPLETE, read back as 9 further down. The figures are not zero, so that
        // a reset can be told from a store that was empty all along.
        store->SetInt(statKeys[0], 9);
        store->SetInt(statKeys[1], 4);
        store->SetInt(statKeys[3], 54);
        store->SetString(keys.xpBeforeGameKey, xp);
        store->SetString(keys.xpCountKey, xp);
        ASSERT_TRUE(store->Commit());
    }
    AppRun app(dir.Path());
    OpenLobby(app);
    // Level and XP bar are noted as shown before the reset, so the test need not know which level
    // 37 XP gives.
    const std::string level = app.Text(lobby_paths::kHeaderLevel);
    const std::string bar = app.Text(lobby_paths::kHeaderXpText);
    ASSERT_TRUE(app.Tap(lobby_paths::kSettingsButton));
    EXPECT_FALSE(app.Visible(shared_paths::kResetConfirm));
    ASSERT_TRUE(app.Tap(shared_paths::kResetButton));
    ASSERT_TRUE(app.Visible(shared_paths::kResetConfirm));
    // "Keep" changes nothing.
    ASSERT_TRUE(app.Tap(shared_paths::kResetNoButton));
    EXPECT_FALSE(app.Visible(shared_paths::kResetConfirm));
    EXPECT_EQ(PlayerStatsManager::instance->GetStatistic(Statistics::GAME_COMPLETE, 0), 9);
    // The question was closed by the "no" answer, so the reset has to be asked for again before
    // "yes" can be tapped.
    ASSERT_TRUE(app.Tap(shared_paths::kResetButton));
    ASSERT_TRUE(app.Tap(shared_paths::kResetYesButton));
    ASSERT_TRUE(app.Tap(shared_paths::kSettingsCloseButton));

    ASSERT_TRUE(app.Tap(lobby_paths::kProfileButton));
    EXPECT_EQ(app.Text(lobby_paths::ProfileStatPath(0)), "0");
    EXPECT_EQ(app.Text(lobby_paths::ProfileStatPath(1)), "0");
    EXPECT_EQ(app.Text(lobby_paths::ProfileStatPath(2)), "0.00");  // as the panel writes a percentage of no games
    EXPECT_EQ(app.Text(lobby_paths::ProfileStatPath(3)), "0");
    EXPECT_EQ(app.Text(lobby_paths::kProfileLevel), level);
    EXPECT_EQ(app.Text(lobby_paths::kHeaderXpText), bar);
    // The screen could still show old figures, so the stored strings are compared as well.
    EXPECT_EQ(app.engine.Prefs().GetString(keys.xpCountKey, ""), xp);
    EXPECT_EQ(app.engine.Prefs().GetString(keys.xpBeforeGameKey, ""), xp);
    EXPECT_NE(level, "0");  // 37 XP is past the first levels: a reset to 0 would show
}

}  // namespace
