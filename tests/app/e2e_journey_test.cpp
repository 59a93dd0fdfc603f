// SPDX-License-Identifier: GPL-3.0-or-later
// The player's journey through the whole app, by touches only: splash, lobby, a name
// typed into the profile panel and an avatar picked, a whole game (the human seat on
// autopilot), the score card's lobby button, the lobby's reward animation, the
// statistics, and a restart of the app on the same data directory that shows every
// figure, the name, the avatar and the sound switch again.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/ad_manager.h"
#include "common/player_stats_manager.h"
#include "common/string_cipher.h"
#include "common/xp_system.h"
#include "scenes/autopilot.h"
#include "scenes/score_card_reading.h"
#include "tests/app/e2e_app.h"
#include "scenes/game_scene_paths.h"
#include "scenes/lobby_scene_paths.h"

namespace game_paths = gamescene::paths;
namespace lobby_paths = lobbyscene::paths;

namespace {

using e2e::AppRun;

// The shipped level table starts 0, 10, 15: level 0 is 0..9 XP, level 1 is 10..24.
constexpr int kLevelOneStart = 10;
constexpr int kLevelOneSize = 15;

// Non-ASCII on purpose: 14 characters in 19 bytes, under the field's 16-character limit.
constexpr const char* kName = "Zo\xC3\xAB \xE6\x9D\x8E \xC3\x85ngstr\xC3\xB6m";

struct Journey {
    const char* name;
    uint64_t seed;
    // The store before the app starts: the XP the lobby last showed, and the current
    // total (the lobby animates the difference first; the game button settles it).
    int xpShown;
    int xpStored;
    bool crossesLevel;  // the game's 1, 3 or 4 XP cross a level boundary
    bool humanWins;     // what this seed's game ends in
    int avatar;         // the free avatar picked by touch
    bool soundOff;      // the sound switch is touched off before the game
};

void PrintTo(const Journey& j, std::ostream* os) {
    *os << j.name;
}

// Counters booked before this install's last run, consistent with each other.
constexpr int kGamesBefore = 4, kWinsBefore = 1, kRoundsBefore = 24;

std::string StatKey(Statistics s) {
    return PlayerStatsManager::DefaultKeys()[static_cast<std::size_t>(s)];
}

void SeedStore(const std::string& dir, const Journey& j) {
    std::unique_ptr<engine::PrefsStore> store = engine::OpenPrefsStore(dir);
    store->SetInt(StatKey(Statistics::GAME_COMPLETE), kGamesBefore);
    store->SetInt(StatKey(Statistics::GAME_WIN), kWinsBefore);
    store->SetInt(StatKey(Statistics::ROUND_COMPLETE), kRoundsBefore);
    const XpSystem keys;
    store->SetString(keys.xpBeforeGameKey, StringCipher::Encrypt(std::to_string(j.xpShown)));
    store->SetString(keys.xpCountKey, StringCipher::Encrypt(std::to_string(j.xpStored)));
    ASSERT_TRUE(store->Commit());
}

// "current / target" of the lobby's bar for an XP total in levels 0 and 1.
std::string BarText(int xp) {
    return xp < kLevelOneStart
               ? std::to_string(xp) + " / 10"
               : std::to_string(xp - kLevelOneStart) + " / " + std::to_string(kLevelOneSize);
}

std::string WinPercentageText(int wins, int games) {
    // The cases here only meet whole percentages (1 or 2 wins in 5 games).
    return std::to_string(wins * 100 / games);
}

// What the lobby's header bar shows, frame by frame, each change once.
std::vector<std::string> WatchHeaderBar(AppRun& app, float seconds) {
    std::vector<std::string> seen{app.Text(lobby_paths::kHeaderXpText)};
    bool levelUpShown = false;
    app.driver.RunUntil(
        [&] {
            const std::string now = app.Text(lobby_paths::kHeaderXpText);
            if (now != seen.back()) seen.push_back(now);
            levelUpShown = levelUpShown || app.Visible(lobby_paths::kLevelUpPanel);
            return false;
        },
        seconds);
    if (levelUpShown) seen.emplace_back("<level-up panel>");
    return seen;
}

// Opens the profile panel, reads what it shows, closes it again.
struct ProfileFigures {
    std::string name, field, level, bar, games, wins, percentage, rounds;
    bool operator==(const ProfileFigures&) const = default;
};
void PrintTo(const ProfileFigures& f, std::ostream* os) {
    *os << "name " << f.name << ", field " << f.field << ", level " << f.level << ", bar " << f.bar
        << ", games " << f.games << ", wins " << f.wins << ", percentage " << f.percentage
        << ", rounds " << f.rounds;
}

ProfileFigures ReadProfilePanel(AppRun& app) {
    EXPECT_TRUE(app.Tap(lobby_paths::kProfileButton));
    EXPECT_TRUE(app.Visible(lobby_paths::kProfilePanel));
    ProfileFigures f;
    f.name = app.Text(lobby_paths::kProfileName);
    auto* field = app.Get<engine::InputField>(lobby_paths::kProfileNameInput);
    f.field = field ? field->Text() : "<no field>";
    f.level = app.Text(lobby_paths::kProfileLevel);
    f.bar = app.Text(lobby_paths::kProfileXpText);
    f.games = app.Text(lobby_paths::ProfileStatPath(0));
    f.wins = app.Text(lobby_paths::ProfileStatPath(1));
    f.percentage = app.Text(lobby_paths::ProfileStatPath(2));
    f.rounds = app.Text(lobby_paths::ProfileStatPath(3));
    EXPECT_TRUE(app.Tap(lobby_paths::kProfileCloseButton));
    EXPECT_FALSE(app.Visible(lobby_paths::kProfilePanel));
    return f;
}

std::string AvatarCell(int i) {
    return lobby_paths::AvatarCellPath(i);
}

// What the lobby shows of the player, read the way the player sees it.
struct LobbyFigures {
    std::string headerName, headerAvatar, headerLevel, headerBar, bigAvatar, sound;
    std::vector<std::string> captions;  // each avatar cell's button
    ProfileFigures profile;
    bool operator==(const LobbyFigures&) const = default;
};

void PrintTo(const LobbyFigures& f, std::ostream* os) {
    *os << "header " << f.headerName << ", " << f.headerAvatar << ", level " << f.headerLevel
        << ", bar " << f.headerBar << ", " << f.sound << "; big avatar " << f.bigAvatar
        << "; cells";
    for (const std::string& c : f.captions) *os << ' ' << c;
    *os << "; profile panel ";
    PrintTo(f.profile, os);
}

LobbyFigures ReadLobby(AppRun& app) {
    LobbyFigures f;
    f.headerName = app.Text(lobby_paths::kHeaderName);
    f.headerAvatar = app.Sprite(lobby_paths::kHeaderAvatar);
    f.headerLevel = app.Text(lobby_paths::kHeaderLevel);
    f.headerBar = app.Text(lobby_paths::kHeaderXpText);
    f.sound = app.Sprite(lobby_paths::kSoundButton);
    EXPECT_TRUE(app.Tap(lobby_paths::kAvatarButton));
    f.bigAvatar = app.Sprite(lobby_paths::kBigAvatar);
    for (int i = 0; app.driver.FindElement(AvatarCell(i)); ++i)
        f.captions.push_back(app.Text(AvatarCell(i) + "/Button/Label"));
    EXPECT_TRUE(app.Tap(lobby_paths::kAvatarCloseButton));
    f.profile = ReadProfilePanel(app);
    return f;
}

void TypeName(AppRun& app, const std::string& name) {
    ASSERT_TRUE(app.Tap(lobby_paths::kProfileButton));
    ASSERT_TRUE(app.driver.Touch(lobby_paths::kProfileNameInput));
    auto* field = app.Get<engine::InputField>(lobby_paths::kProfileNameInput);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->IsFocused());
    while (!field->Text().empty()) field->Backspace();
    field->Type(name);
    field->EndEdit();
    EXPECT_EQ(app.Text(lobby_paths::kProfileName), name);
    EXPECT_EQ(app.Text(lobby_paths::kHeaderName), name);
    ASSERT_TRUE(app.Tap(lobby_paths::kProfileCloseButton));
}

void PickAvatar(AppRun& app, int avatar) {
    ASSERT_TRUE(app.Tap(lobby_paths::kAvatarButton));
    ASSERT_TRUE(app.driver.Touch(AvatarCell(avatar) + "/Button"));
    EXPECT_EQ(app.Text(AvatarCell(avatar) + "/Button/Label"), "SELECTED");
    ASSERT_TRUE(app.Tap(lobby_paths::kAvatarCloseButton));
    EXPECT_EQ(app.Sprite(lobby_paths::kHeaderAvatar), "avatar_player_" + std::to_string(avatar));
}

// The events of one game, in the order the game reports them.
std::vector<std::string> ExpectedGameEvents(bool humanWins) {
    std::vector<std::string> events{"Game_Start"};
    for (int round = 0; round < 6; ++round) {
        events.emplace_back("Round_Start");
        events.emplace_back("Round_End");
    }
    if (humanWins) events.emplace_back("Game_Win");
    events.emplace_back("Game_End");
    return events;
}

// The lobby's header bar from `from` to `to` XP, one XP a step. Across a level the
// first fill's last step (the boundary, drawn as a full bar of the level below) and
// the second fill's first step (the same total in the new level) fall in one frame,
// so the player sees the boundary in the new level only.
std::vector<std::string> ExpectedBarSteps(int from, int to, bool crossesLevel) {
    std::vector<std::string> steps;
    for (int xp = from; xp <= to; ++xp) steps.push_back(BarText(xp));
    if (crossesLevel) steps.emplace_back("<level-up panel>");
    return steps;
}

class Journeys : public ::testing::TestWithParam<Journey> {};

TEST_P(Journeys, LobbyGameLobbyAndARestartShowTheSameFigures) {
    const Journey& j = GetParam();
    e2e::TempDir dir;
    ASSERT_FALSE(dir.Path().empty());
    SeedStore(dir.Path(), j);
    if (HasFatalFailure()) return;
    e2e::SeedScope seed(j.seed);

    const int gain = j.humanWins ? 4 : 1;  // the cases hold no draw
    const int xpAfter = j.xpStored + gain;
    const int games = kGamesBefore + 1, wins = kWinsBefore + (j.humanWins ? 1 : 0),
              rounds = kRoundsBefore + 6;
    const std::string avatarSprite = "avatar_player_" + std::to_string(j.avatar);
    std::optional<LobbyFigures> beforeRestart;
    {
        AppRun app(dir.Path());
        app.Start();
        ASSERT_TRUE(app.RunUntilScene(kLobbySceneName, 2));
        EXPECT_FALSE(AdManager::instance->IsBannerLoaded());
        EXPECT_EQ(app.driver.FindElement("HouseAds/Banner"), nullptr);
        // The gain of the earlier run counts up first; it stays within its level.
        EXPECT_EQ(WatchHeaderBar(app, 6), ExpectedBarSteps(j.xpShown, j.xpStored, false));

        TypeName(app, kName);
        PickAvatar(app, j.avatar);
        if (j.soundOff) {
            ASSERT_TRUE(app.driver.Touch(lobby_paths::kSoundButton));
            EXPECT_EQ(app.Sprite(lobby_paths::kSoundButton), "sound_off");
        }
        ASSERT_TRUE(app.driver.Touch(lobby_paths::kGameButton));
        app.driver.Step(0);
        ASSERT_EQ(app.engine.ActiveSceneName(), kGameSceneName);
        XpSystem* xp = XpSystem::instance.Get();
        ASSERT_NE(xp, nullptr);
        EXPECT_EQ(xp->GetXp(xp->xpBeforeGameKey), j.xpStored);
        const std::size_t eventsBeforeGame = app.Events().size();
        const std::size_t soundsBeforeGame = app.audio.Plays().size();

        // The game: the banner at the bottom, the player's profile at seat 0.
        ASSERT_TRUE(app.driver.RunUntil([&] { return app.Visible("HouseAds/Banner"); }, 5));
        EXPECT_EQ(app.Text(game_paths::SeatNamePath(0)), kName);
        EXPECT_EQ(app.Sprite(game_paths::SeatAvatarPath(0)), avatarSprite);
        Autopilot pilot(app.driver);
        ASSERT_TRUE(pilot.PlayToGameOver());
        const std::optional<ScoreCardReading> card = ReadScoreCard(app.engine.SceneRoot());
        ASSERT_TRUE(card);
        ASSERT_EQ(card->title, j.humanWins ? "You Win" : "You Lose") << "the seed's game changed";
        EXPECT_EQ(app.Text(scenepaths::Join(game_paths::ScoreCardProfilePath(0), gamescene::names::kName)), kName);
        std::vector<std::string> gameEvents = app.Events();
        gameEvents.erase(gameEvents.begin(),
                         gameEvents.begin() + static_cast<std::ptrdiff_t>(eventsBeforeGame));
        EXPECT_EQ(gameEvents, ExpectedGameEvents(j.humanWins));
        EXPECT_EQ(xp->GetXp(xp->xpCountKey), xpAfter);
        // Every card given, every turn of the human, every trick the human took.
        std::map<std::string, int> sounds;
        for (std::size_t i = soundsBeforeGame; i < app.audio.Plays().size(); ++i)
            ++sounds[app.audio.Plays()[i].clip];
        std::map<std::string, int> expectedSounds;
        if (!j.soundOff)
            expectedSounds = {
                {"card_play", 180}, {"player_turn", 60}, {"trick_win", card->totals[0]}};
        EXPECT_EQ(sounds, expectedSounds);

        // The interstitial covers the score card, which has slid into place behind it,
        // until it is closed.
        app.driver.RunFor(0.5f);
        ASSERT_TRUE(app.Visible("HouseAds/Interstitial"));
        EXPECT_FALSE(app.driver.Touch(game_paths::kLobbyButton));
        ASSERT_TRUE(app.Tap("HouseAds/Interstitial/CloseButton"));
        ASSERT_TRUE(app.driver.Touch(game_paths::kLobbyButton));
        ASSERT_TRUE(app.RunUntilScene(kLobbySceneName, 1));
        EXPECT_FALSE(AdManager::instance->IsBannerLoaded());
        EXPECT_EQ(app.driver.FindElement("HouseAds/Banner"), nullptr);

        // The reward animation from the before-game value to the new total.
        EXPECT_EQ(WatchHeaderBar(app, 8), ExpectedBarSteps(j.xpStored, xpAfter, j.crossesLevel));
        EXPECT_EQ(app.Text(lobby_paths::kHeaderLevel), xpAfter < kLevelOneStart ? "0" : "1");
        if (j.crossesLevel) {
            EXPECT_EQ(app.Text(lobby_paths::kLevelUpBeforeBlack), "0");
            EXPECT_EQ(app.Text(lobby_paths::kLevelUpAfterColored), "1");
            EXPECT_FALSE(app.Visible(lobby_paths::kLevelUpPanel));
        }

        // The first won game brings the rating prompt, over the lobby.
        EXPECT_EQ(app.Visible(lobby_paths::kRatingPanel), j.humanWins);
        if (app.Visible(lobby_paths::kRatingPanel)) {
            EXPECT_TRUE(app.Tap(lobby_paths::kRatingCloseButton));
        }

        LobbyFigures figures = ReadLobby(app);
        const ProfileFigures expected{kName,
                                      kName,
                                      xpAfter < kLevelOneStart ? "0" : "1",
                                      BarText(xpAfter),
                                      std::to_string(games),
                                      std::to_string(wins),
                                      WinPercentageText(wins, games),
                                      std::to_string(rounds)};
        EXPECT_EQ(figures.profile, expected);
        EXPECT_EQ(figures.headerName, kName);
        EXPECT_EQ(figures.headerAvatar, avatarSprite);
        EXPECT_EQ(figures.bigAvatar, avatarSprite);
        EXPECT_EQ(figures.captions.at(static_cast<std::size_t>(j.avatar)), "SELECTED");
        EXPECT_EQ(figures.sound, j.soundOff ? "sound_off" : "sound_on");
        beforeRestart = figures;
        app.Quit();
        EXPECT_EQ(app.UnexpectedErrors(), std::vector<std::string>{});
    }

    AppRun again(dir.Path());
    again.Start();
    ASSERT_TRUE(again.RunUntilScene(kLobbySceneName, 2));
    // The gain was seen before the quit: nothing animates any more.
    EXPECT_EQ(WatchHeaderBar(again, 6), std::vector<std::string>{BarText(xpAfter)});
    // The prompt came once for this install.
    EXPECT_FALSE(again.Visible(lobby_paths::kRatingPanel));
    EXPECT_EQ(ReadLobby(again), *beforeRestart);
    EXPECT_EQ(again.Text(lobby_paths::kHeaderName), kName);
    EXPECT_EQ(again.UnexpectedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, Journeys,
                         ::testing::Values(
                             // 9 XP: any gain of a game crosses into level 1.
                             Journey{"WonGameCrossesALevel", 3, 6, 9, true, true, 2, false},
                             // 14 XP: a gain of at most 4 stays in level 1 (10..24).
                             Journey{"LostGameStaysInItsLevel", 4, 12, 14, false, false, 3, true}),
                         [](const ::testing::TestParamInfo<Journey>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
