// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/lobby_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/ad_manager.h"
#include "common/analytics_manager.h"
#include "common/audio_manager.h"
#include "common/panel_animations.h"
#include "common/player_profiles_manager.h"
#include "common/player_stats_manager.h"
#include "common/string_cipher.h"
#include "common/xp_system.h"
#include "engine/core/notice.h"
#include "tests/scenes/scene_test_support.h"
#include "scenes/lobby_scene_paths.h"
#include "scenes/scene_services_paths.h"
#include "tests/support/element_at.h"

namespace lobby_paths = lobbyscene::paths;
namespace shared_paths = sceneservices::paths;

using engine::Element;

namespace {

// Opens the real lobby with a stub game scene behind it, touches its controls and checks the
// labels, the stored preferences and the services that outlive the scene. Values the lobby should
// find at its start, such as XP or a name, go into the preferences before Open. Time moves only
// through the driver: Step(0) runs a frame without letting time pass, and RunFor lets animations
// and count-ups advance. The run is separate from the gtest fixture, so a test can also make
// several, each with its own store, to try cases from a clean start or to imitate a restart.
struct LobbyRun : ServiceTestBase {
    explicit LobbyRun(std::unique_ptr<engine::PrefsStore> store = nullptr) : ServiceTestBase(std::move(store)) {}

    void Open(LobbySceneOptions options = {}) {
        RegisterLobbyScene(engine, options);
        engine.RegisterScene("GameScene", BuildStubGameScene);
        engine.LoadSceneNow(kLobbySceneName);
        driver.Step(0);
    }
    // Touches and lets the panel animations finish.
    void Tap(std::string_view path) {
        // If the touch fails, only this helper returns: the animation time is skipped and the
        // calling test carries on.
        ASSERT_TRUE(driver.Touch(path)) << path;
        driver.RunFor(0.5f);
    }
    // Reads 1 while a panel holds the overlay up and 0 when the last one has closed; the x scale
    // stands for both axes.
    float OverlayScale() const { return testfind::ElementAt(driver, shared_paths::kDarkOverlay).LocalScale().x; }
};

struct LobbySceneTest : ::testing::Test, LobbyRun {};

TEST_F(LobbySceneTest, FirstLoadMakesTheFiveServicesOnThePersistentRoot) {
    Open();
    for (const char* name : {"PlayerStatsManager", "PlayerProfilesManager", "AdManager", "AnalyticsManager", "AudioManager"})
        EXPECT_NE(engine.PersistentRoot().Find(name), nullptr) << name;
    EXPECT_TRUE(PlayerStatsManager::instance);
    EXPECT_TRUE(PlayerProfilesManager::instance);
    EXPECT_TRUE(AdManager::instance);
    EXPECT_TRUE(AnalyticsManager::instance);
    EXPECT_TRUE(AudioManager::instance);
    // Kept to compare after the second load: the same address shows that the lobby reused the
    // service instead of making another.
    auto* stats = PlayerStatsManager::instance.Get();
    engine.LoadScene(kLobbySceneName);
    driver.Step(0);
    EXPECT_EQ(PlayerStatsManager::instance.Get(), stats);
    // The instance pointer alone would not reveal a leftover second element, so the persistent
    // root's children are counted by name; each match adds 1.
    int statsElements = 0;
    for (int i = 0; i < engine.PersistentRoot().ChildCount(); ++i)
        statsElements += engine.PersistentRoot().GetChild(i)->Name() == "PlayerStatsManager";
    EXPECT_EQ(statsElements, 1);
}

TEST_F(LobbySceneTest, HeaderShowsTheClientProfileAndLevel) {
    Prefs().SetString("ClientName", "Mia");
    Open();
    EXPECT_EQ(Text(lobby_paths::kHeaderName), "Mia");
    EXPECT_EQ(Sprite(lobby_paths::kHeaderAvatar), "avatar_player_0");
    EXPECT_EQ(Text(lobby_paths::kHeaderLevel), "0");
    EXPECT_EQ(Text(lobby_paths::kHeaderXpText), "0 / 10");
    // The back panel has to stay the last child of the scene root, so anything added to the root
    // after it fails here.
    EXPECT_TRUE(testfind::ElementAt(driver, shared_paths::kBackPanel).SiblingIndex() == engine.SceneRoot().ChildCount() - 1);
}

TEST_F(LobbySceneTest, GameButtonSavesTheBeforeGameXpAndOpensTheGame) {
    Open();
    // Set after the lobby is open, so the "before game" value can only become 9 through the button
    // press.
    XpSystem::instance->SaveXp(XpSystem::instance->xpCountKey, 9);
    ASSERT_TRUE(driver.Touch(lobby_paths::kGameButton));
    driver.Step(0);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
    EXPECT_EQ(XpSystem::instance->GetXp(XpSystem::instance->xpBeforeGameKey), 9);
}

TEST_F(LobbySceneTest, ProfilePanelEditsTheNameAndShowsStatistics) {
    Open();
    Tap(lobby_paths::kProfileButton);
    EXPECT_TRUE(Visible(lobby_paths::kProfilePanel));
    EXPECT_EQ(OverlayScale(), 1);
    EXPECT_EQ(Text(lobby_paths::ProfileStatPath(0)), "0");
    EXPECT_EQ(Text(lobby_paths::ProfileStatPath(2)), "0.00");
    EXPECT_EQ(Text(lobby_paths::kProfileXpText), "0 / 10");
    // The overlay covers the lobby while the panel is up.
    EXPECT_FALSE(driver.Touch(lobby_paths::kGameButton));

    ASSERT_TRUE(driver.Touch(lobby_paths::kProfileNameInput));
    auto* field = Get<engine::InputField>(lobby_paths::kProfileNameInput);
    ASSERT_TRUE(field->IsFocused());
    field->SetText("");
    // The two escaped bytes are one UTF-8 character, so this name has three characters in four
    // bytes and must pass through the field unbroken.
    field->Type("Zo\xC3\xAB");
    // Ending the edit is what commits the name; the header, the panel and the preferences are all
    // read after it.
    field->EndEdit();
    EXPECT_EQ(Text(lobby_paths::kHeaderName), "Zo\xC3\xAB");
    EXPECT_EQ(Text(lobby_paths::kProfileName), "Zo\xC3\xAB");
    EXPECT_EQ(Prefs().GetString("ClientName"), "Zo\xC3\xAB");

    Tap(lobby_paths::kProfileCloseButton);
    EXPECT_FALSE(Visible(lobby_paths::kProfilePanel));
    EXPECT_EQ(OverlayScale(), 0);
    // The overlay depends on this count, so every opened panel has to be matched by one close.
    EXPECT_EQ(PanelAnimations::instance->ActivePanelCount(), 0);
}

// The default "You" is replaced by the first key typed, as a placeholder would be;
// a name of the player's own is added to.
TEST_F(LobbySceneTest, TypingIntoTheDefaultNameReplacesIt) {
    Open();
    Tap(lobby_paths::kProfileButton);
    auto* field = Get<engine::InputField>(lobby_paths::kProfileNameInput);
    ASSERT_EQ(field->Text(), "You");
    ASSERT_TRUE(driver.Touch(lobby_paths::kProfileNameInput));
    field->Type("M");
    // Only the first key replaces the default: "M" takes the place of "You", and "ia" is then
    // added to it.
    field->Type("ia");
    field->EndEdit();
    EXPECT_EQ(Text(lobby_paths::kHeaderName), "Mia");
    ASSERT_TRUE(driver.Touch(lobby_paths::kProfileNameInput));
    // The name is now the player's own, so the key is appended and "Mia" becomes "Mia!".
    field->Type("!");
    field->EndEdit();
    EXPECT_EQ(Prefs().GetString("ClientName"), "Mia!");
}

TEST_F(LobbySceneTest, AvatarPanelPicksByTouch) {
    Open();
    Tap(lobby_paths::kAvatarButton);
    const std::string cells = std::string(lobby_paths::kAvatarCells) + "/";
    EXPECT_EQ(Text(cells + "Avatar0/Button/Label"), "SELECTED");
    EXPECT_EQ(Text(cells + "Avatar4/Button/Label"), "WATCH AD");
    EXPECT_EQ(testfind::ElementAt(driver, cells + "Avatar2").AnchoredPosition(), (engine::Vec2{740, -85}));
    // This cell lies 580 to the left of Avatar2 and 340 below it, which shows the cells wrapping
    // into rows.
    EXPECT_EQ(testfind::ElementAt(driver, cells + "Avatar6").AnchoredPosition(), (engine::Vec2{160, -425}));
    // Cells are numbered from 0, so Avatar6 is the last of seven.
    EXPECT_EQ(driver.FindElement(cells + "Avatar7"), nullptr);

    ASSERT_TRUE(driver.Touch(cells + "Avatar2/Button"));
    EXPECT_EQ(Sprite(lobby_paths::kHeaderAvatar), "avatar_player_2");
    EXPECT_EQ(Sprite(lobby_paths::kBigAvatar), "avatar_player_2");
    EXPECT_EQ(Text(cells + "Avatar0/Button/Label"), "SELECT");
    EXPECT_EQ(Prefs().GetInt("ClientAvatarIndex", -1), 2);

    // The touch reaches the button, but the header keeps avatar 2: pressing this cell does not by
    // itself change the pick.
    ASSERT_TRUE(driver.Touch(cells + "Avatar5/Button"));
    EXPECT_EQ(Sprite(lobby_paths::kHeaderAvatar), "avatar_player_2");
    Tap(lobby_paths::kAvatarCloseButton);
    EXPECT_FALSE(Visible(lobby_paths::kAvatarPanel));

    // The next game's client profile shows the pick.
    EXPECT_EQ(PlayerProfilesManager::instance->GetClientAvatar().name, "avatar_player_2");
}

TEST_F(LobbySceneTest, RatingByTouch) {
    Open();
    Tap(lobby_paths::kRatingButton);
    ASSERT_TRUE(driver.Touch(lobby_paths::RatingStarPath(3)));
    EXPECT_EQ(Sprite(lobby_paths::RatingStarPath(3)), "rating_star_on");
    // Both sides of the boundary are checked: the touched star is lit and the next one stays dark.
    EXPECT_EQ(Sprite(lobby_paths::RatingStarPath(4)), "rating_star_off");
    Tap(lobby_paths::kRatingSubmitButton);
    // Comparing the whole list also proves that the link was opened exactly once.
    EXPECT_EQ(urls.opened, std::vector<std::string>{QUORVEL_RATE_LINK});
    EXPECT_TRUE(sink.Contains("LogEvent(_): Share_Rating"));
    EXPECT_FALSE(Visible(lobby_paths::kRatingPanel));
}

TEST_F(LobbySceneTest, AWonGameBringsTheRatingPromptOnce) {
    Prefs().SetInt("IsGameWon", 1);
    Open();
    driver.RunFor(0.5f);
    EXPECT_TRUE(Visible(lobby_paths::kRatingPanel));
    Tap(lobby_paths::kRatingCloseButton);
    // The test neither sets nor clears IsGameWon between the loads, so the second lobby must hold
    // the prompt back because of what the first one left behind.
    engine.LoadScene(kLobbySceneName);
    driver.Step(0);
    // The same wait that let the prompt appear the first time; without it the check could pass
    // merely by looking too early.
    driver.RunFor(0.5f);
    EXPECT_FALSE(Visible(lobby_paths::kRatingPanel));
}

TEST_F(LobbySceneTest, SoundAndShareButtons) {
    Open();
    EXPECT_EQ(Sprite(lobby_paths::kSoundButton), "sound_on");
    ASSERT_TRUE(driver.Touch(lobby_paths::kSoundButton));
    EXPECT_EQ(Sprite(lobby_paths::kSoundButton), "sound_off");
    // The fallback of -1 tells a stored 0, sound off, from a key that was never written.
    EXPECT_EQ(Prefs().GetInt("SoundPlayerPref", -1), 0);
    ASSERT_TRUE(driver.Touch(lobby_paths::kShareButton));
    driver.Step(0);
    ASSERT_EQ(share.shares.size(), 1u);
    EXPECT_EQ(share.shares[0].subject, "Quorvel");
    EXPECT_TRUE(sink.Contains("LogEvent(_): Share_Button"));
}

// The box an element covers on the canvas (rotation and scale included).
struct CanvasBox {
    // The limits start inside out, so the first corner replaces all four of them.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    explicit CanvasBox(const Element& e) {
        const engine::Vec2 min = e.RectMin(), max = min + e.Size();
        // All four corners are needed once the element is rotated. A 2 by 2 square turned 45
        // degrees about its centre has its min and max corners both at x 0, while the other two
        // reach about 1.41 to each side.
        for (engine::Vec2 corner : {min, max, engine::Vec2{min.x, max.y}, engine::Vec2{max.x, min.y}}) {
            const engine::Vec2 p = e.WorldMatrix().Apply(corner);
            minX = std::min(minX, p.x), minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
        }
    }
    // The comparisons are strict, so boxes that merely share an edge, such as 0 to 10 and 10 to
    // 20, do not overlap.
    bool Overlaps(const CanvasBox& o) const { return minX < o.maxX && o.minX < maxX && minY < o.maxY && o.minY < maxY; }
};

// "Link copied to the clipboard" lies where it hides nothing of the lobby (it once
// covered the header's XP bar).
TEST_F(LobbySceneTest, TheShareNoticeCoversNothingOfTheLobby) {
    Open();
    ASSERT_TRUE(driver.Touch(lobby_paths::kShareButton));
    engine::ShowNotice(engine, "Link copied to the clipboard");  // as the desktop share sheet does
    Element* notice = engine.PersistentRoot().Find(engine::kNoticeName);
    ASSERT_NE(notice, nullptr);
    const CanvasBox box(*notice);
    Element& lobby = *driver.FindElement(lobby_paths::kLobby);
    // Two levels are compared, the lobby's parts and their direct children. A hidden part is
    // skipped together with its children, but a hidden child of an active part still counts.
    for (int i = 0; i < lobby.ChildCount(); ++i) {
        const Element& part = *lobby.GetChild(i);
        if (!part.ActiveInHierarchy()) continue;
        EXPECT_FALSE(box.Overlaps(CanvasBox(part))) << part.Name();
        for (int k = 0; k < part.ChildCount(); ++k)
            EXPECT_FALSE(box.Overlaps(CanvasBox(*part.GetChild(k)))) << part.Name() << "/" << part.GetChild(k)->Name();
    }
}

TEST_F(LobbySceneTest, BackPanelInTheLobbyQuitsTheApp) {
    Open();
    driver.PressBack();
    driver.RunFor(0.5f);
    EXPECT_TRUE(Visible(shared_paths::kBackPanelPanel));
    Tap(shared_paths::kStayButton);
    EXPECT_FALSE(Visible(shared_paths::kBackPanelPanel));
    // The dark cover is a separate element from the panel, so both have to go before the lobby is
    // free again.
    EXPECT_FALSE(Visible(shared_paths::kBackPanelDark));
    driver.PressBack();
    driver.RunFor(0.5f);
    ASSERT_TRUE(driver.Touch(shared_paths::kQuitButton));
    // Quitting is recorded as a request; the engine is still there for the log to be checked.
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(sink.Contains("__OnQuitButtonClick: Quit game"));
}

TEST_F(LobbySceneTest, ReturningWithALevelUpPlaysThePanelAndTouchClosesItEarly) {
    // XP is stored encrypted, so the test encrypts its numbers as well. The temporary XpSystem
    // objects only supply the key names. A gain of 4 takes the total from 8 to 12, past the 10
    // that level 0 needs.
    Prefs().SetString(XpSystem().xpBeforeGameKey, StringCipher::Encrypt("8"));
    Prefs().SetString(XpSystem().xpCountKey, StringCipher::Encrypt("12"));
    LobbySceneOptions options;
    options.levelTable = {0, 10, 15, 20};
    Open(options);
    // The lobby opens on the total from before the game and counts up from there.
    EXPECT_EQ(Text(lobby_paths::kHeaderXpText), "8 / 10");
    ASSERT_TRUE(driver.RunUntil([&] { return Visible(lobby_paths::kLevelUpPanel); }, 4));
    driver.RunFor(0.1f);
    EXPECT_EQ(Text(lobby_paths::kLevelUpBeforeBlack), "0");
    EXPECT_EQ(Text(lobby_paths::kLevelUpAfterColored), "1");
    // Touched well before the panel would close by itself; the panel and its overlay must both be
    // gone 0.7 seconds later.
    ASSERT_TRUE(driver.Touch(lobby_paths::kLevelUpClickHandler));
    driver.RunFor(0.7f);
    EXPECT_FALSE(Visible(lobby_paths::kLevelUpPanel));
    EXPECT_FALSE(Visible(lobby_paths::kLevelUpOverlay));
    driver.RunFor(3);
    // The table holds the cost of each level, not running totals: 12 less the 10 for level 0
    // leaves 2, and level 1 needs 15.
    EXPECT_EQ(Text(lobby_paths::kHeaderXpText), "2 / 15");
    EXPECT_EQ(Text(lobby_paths::kHeaderLevel), "1");
}

// After a first win the prompt waits for the XP that win brought: it opened under the
// level-up panel when it came at the lobby's start.
TEST(LobbySceneRating, TheRatingPromptAfterAWinWaitsForTheXpToBeShown) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        bool touchToClose;
    } cases[] = {{"count-up only", "2", "9", false},
                 {"level-up panel closing by itself", "8", "12", false},
                 {"level-up panel closed by touch", "8", "12", true}};
    // Each case gets a new run, because the prompt comes only once and its stored flag would keep
    // it from the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LobbyRun run;
        run.Prefs().SetInt("IsGameWon", 1);
        run.Prefs().SetString(XpSystem().xpBeforeGameKey, StringCipher::Encrypt(c.before));
        run.Prefs().SetString(XpSystem().xpCountKey, StringCipher::Encrypt(c.after));
        LobbySceneOptions options;
        options.levelTable = {0, 10, 15, 20};
        run.Open(options);
        run.driver.RunFor(0.5f);
        // With no XP to show, the prompt is already up after this half second, so its absence here
        // proves that it waits.
        EXPECT_FALSE(run.Visible(lobby_paths::kRatingPanel));
        // The branch rests on the starting value: from 8 the total passes 10, from 2 it stops at
        // 9. A new case that levels up from another start has to be covered here as well.
        const bool levelUp = std::string(c.before) == "8";
        if (levelUp) {
            ASSERT_TRUE(run.driver.RunUntil([&] { return run.Visible(lobby_paths::kLevelUpPanel); }, 4));
            EXPECT_FALSE(run.Visible(lobby_paths::kRatingPanel));
            if (c.touchToClose) {
                ASSERT_TRUE(run.driver.Touch(lobby_paths::kLevelUpClickHandler));
            }
            // The limit is long enough for the panel that closes by itself; the overlay is watched
            // because it must be gone before the prompt may come.
            ASSERT_TRUE(run.driver.RunUntil([&] { return !run.Visible(lobby_paths::kLevelUpOverlay); }, 8));
        } else {
            // The count-up is over once the header reaches the new total, 2 plus the 7 gained.
            ASSERT_TRUE(run.driver.RunUntil([&] { return run.Text(lobby_paths::kHeaderXpText) == "9 / 10"; }, 4));
        }
        run.driver.RunFor(0.5f);
        EXPECT_TRUE(run.Visible(lobby_paths::kRatingPanel));
        EXPECT_EQ(run.Prefs().GetInt("IsRatingForcefullyShown", 0), 1);
        if (levelUp) {
            EXPECT_FALSE(run.Visible(lobby_paths::kLevelUpPanel));
        }
    }
}

// A first win, then RATE US pressed while the won XP still flies: the automatic
// prompt at the end of the count-up finds the rating panel open and leaves it (and
// the overlay's count) alone, so one close clears the overlay and PLAY works.
TEST_F(LobbySceneTest, RatingPressedDuringTheFirstWinsCountUpLeavesTheLobbyUsable) {
    Prefs().SetInt("IsGameWon", 1);
    Prefs().SetString(XpSystem().xpBeforeGameKey, StringCipher::Encrypt("0"));
    Prefs().SetString(XpSystem().xpCountKey, StringCipher::Encrypt("4"));
    Open();
    driver.RunFor(0.3f);
    ASSERT_TRUE(Visible("XpStars/XpStar0"));  // the stars are still on their way
    Tap(lobby_paths::kRatingButton);
    ASSERT_TRUE(Visible(lobby_paths::kRatingPanel));
    // Chosen before the automatic prompt comes, so that a prompt which reset the panel would show
    // up as a lost star.
    ASSERT_TRUE(driver.Touch(lobby_paths::RatingStarPath(3)));
    ASSERT_TRUE(driver.RunUntil([&] { return Text(lobby_paths::kHeaderXpText) == "4 / 10"; }, 5));
    driver.RunFor(0.5f);
    ASSERT_EQ(Prefs().GetInt("IsRatingForcefullyShown", 0), 1);  // the automatic prompt came
    // Had the prompt counted the open panel again this would be 2, and the single close below
    // would leave 1 and the overlay still up.
    EXPECT_EQ(PanelAnimations::instance->ActivePanelCount(), 1);
    EXPECT_EQ(Sprite(lobby_paths::RatingStarPath(3)), "rating_star_on");  // the player's choice stands

    Tap(lobby_paths::kRatingCloseButton);
    EXPECT_FALSE(Visible(lobby_paths::kRatingPanel));
    EXPECT_EQ(PanelAnimations::instance->ActivePanelCount(), 0);
    EXPECT_EQ(OverlayScale(), 0);
    // Opening and closing another panel and then pressing PLAY shows that no overlay is left to
    // swallow touches.
    Tap(lobby_paths::kProfileButton);
    EXPECT_TRUE(Visible(lobby_paths::kProfilePanel));
    Tap(lobby_paths::kProfileCloseButton);
    ASSERT_TRUE(driver.Touch(lobby_paths::kGameButton));
    driver.Step(0);
    EXPECT_EQ(engine.ActiveSceneName(), "GameScene");
}

TEST_F(LobbySceneTest, QuittingWhileTheLobbyIsOpenSettlesTheGain) {
    Prefs().SetString(XpSystem().xpCountKey, StringCipher::Encrypt("3"));
    Open();
    // Short enough that the count-up from 0 to 3 is still under way when the engine shuts down.
    driver.RunFor(0.2f);
    engine.Shutdown();
    // The old total must catch up with the new one, or the next lobby would show the same gain
    // again. Comparing encrypted texts works because equal input encrypts to equal text.
    EXPECT_EQ(Prefs().GetString(XpSystem().xpBeforeGameKey), StringCipher::Encrypt("3"));
}

// The name goes through the real SQLite store and comes back exactly.
struct LobbyWithDiskStore : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's store.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quorvel-lobby-" + std::to_string(getpid()));
    // Runs after the test body, when the LobbyRun objects in it have already been destroyed, so no
    // run is using the directory as it is deleted.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(LobbyWithDiskStore, AnyNameIsStoredAndReadBackExactly) {
    const std::string name = "Bob'); DROP";  // 11 characters, quotes and all
    {
        // This run ends with its block, before the second one opens the same directory, so what
        // the second reads has come from the disk and not from memory.
        LobbyRun run(engine::OpenPrefsStore(dir.string()));
        run.Open();
        run.Tap(lobby_paths::kProfileButton);
        auto* field = run.Get<engine::InputField>(lobby_paths::kProfileNameInput);
        field->SetText("");
        // The quote mark would end a text literal early if it reached an SQL statement as part of
        // its wording, so the name must be handled purely as data.
        field->Type(name);
        field->EndEdit();
        run.driver.Step(0);
        run.engine.Shutdown();
    }
    {
        LobbyRun run(engine::OpenPrefsStore(dir.string()));
        run.Open();
        EXPECT_EQ(run.Text(lobby_paths::kHeaderName), name);
        EXPECT_EQ(run.Get<engine::InputField>(lobby_paths::kProfileNameInput)->Text(), name);
        EXPECT_EQ(run.Prefs().GetString("ClientName"), name);
    }
}

// Closing the window while the name field is being edited keeps what was typed.
TEST_F(LobbyWithDiskStore, QuittingWhileEditingTheNameStoresIt) {
    {
        LobbyRun run(engine::OpenPrefsStore(dir.string()));
        run.Open();
        run.Tap(lobby_paths::kProfileButton);
        ASSERT_TRUE(run.driver.Touch(lobby_paths::kProfileNameInput));
        auto* field = run.Get<engine::InputField>(lobby_paths::kProfileNameInput);
        field->SetText("");
        field->Type("Ann");
        ASSERT_TRUE(field->IsFocused());
        // EndEdit is deliberately not called: the field still has the focus, and the shutdown
        // itself has to commit the text.
        run.engine.Shutdown();
    }
    LobbyRun run(engine::OpenPrefsStore(dir.string()));
    run.Open();
    EXPECT_EQ(run.Text(lobby_paths::kHeaderName), "Ann");
}

// A stored name longer than the field allows (or not even text) is shown cut, the
// same in the header, the panel and the field.
TEST_F(LobbySceneTest, AStoredNameBeyondTheLimitIsShownCutEverywhere) {
    // The limit is 16 characters: "Maximilian Alexander" has 20 and loses its last four. In the
    // second case the 0x80 bytes are UTF-8 continuation bytes with no lead byte. They must be
    // dropped before the cut, since the first 16 bytes alone would leave just "Al".
    struct Case {
        const char* name;
        std::string stored;
        std::string shown;
    } cases[] = {{"long", "Maximilian Alexander", "Maximilian Alexa"},
                 {"malformed", "Al" + std::string(100000, '\x80') + "ice", "Alice"}};
    // Open also registers the scenes, so it runs once; the later case loads the lobby again in the
    // same engine and must pick up the newly stored name.
    bool opened = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs().SetString("ClientName", c.stored);
        if (opened) {
            engine.LoadSceneNow(kLobbySceneName);
            driver.Step(0);
        } else {
            Open();
            opened = true;
        }
        EXPECT_EQ(Text(lobby_paths::kHeaderName), c.shown);
        EXPECT_EQ(Text(lobby_paths::kProfileName), c.shown);
        EXPECT_EQ(Get<engine::InputField>(lobby_paths::kProfileNameInput)->Text(), c.shown);
        // The service is asked too, so the rest of the program gets the same cut name as the
        // screen.
        EXPECT_EQ(PlayerProfilesManager::instance->GetClientName(), c.shown);
    }
}

}  // namespace

namespace {

TEST_F(LobbySceneTest, TheOpponentsButtonSwitchesTheStoredLevelAndTheProfileShowsEach) {
    Open();
    // Nothing is stored yet, so this is the default level.
    EXPECT_EQ(Text(shared_paths::LabelOf(lobby_paths::kOpponentsButton)), "Opponents: Normal");
    Tap(lobby_paths::kOpponentsButton);
    EXPECT_EQ(Prefs().GetString("quorvel.settings.opponents"), "expert");
    EXPECT_EQ(Text(shared_paths::LabelOf(lobby_paths::kOpponentsButton)), "Opponents: Expert");
    EXPECT_EQ(Prefs().GetString("quorvel.settings.opponents"), "expert");
    Tap(lobby_paths::kOpponentsButton);
    EXPECT_EQ(Prefs().GetString("quorvel.settings.opponents"), "normal");
    // The third press leaves the level on expert, which is not the default, so the reopened lobby
    // can show it only by reading the stored value.
    Tap(lobby_paths::kOpponentsButton);

    // A lobby opened again shows what was kept.
    engine.LoadScene(kLobbySceneName);
    driver.Step(0);
    driver.Step(0);
    EXPECT_EQ(Text(shared_paths::LabelOf(lobby_paths::kOpponentsButton)), "Opponents: Expert");

    // One win and one loss make 2 games, 1 won, 50%. The normal line stays at zero, which shows
    // that each level is counted apart. The games are booked before the panel is opened, as it is
    // then that the figures are read.
    PlayerStatsManager::instance->BookLevelGame(OpponentLevel::Expert, true);
    PlayerStatsManager::instance->BookLevelGame(OpponentLevel::Expert, false);
    Tap(lobby_paths::kProfileButton);
    EXPECT_EQ(Text(lobby_paths::ProfileLevelStatsPath(0)), "Against normal opponents: 0 games, 0 won, 0.00%");
    EXPECT_EQ(Text(lobby_paths::ProfileLevelStatsPath(1)), "Against expert opponents: 2 games, 1 won, 50%");
}

}  // namespace
