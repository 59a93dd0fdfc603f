// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the splash, the lobby and its panels, and what each must show: the
// logo appears, the lobby's header, buttons and panels stay on the screen, apart from
// each other, with their texts inside their boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/notice.h"
#include "scenes/lobby_scene.h"
#include "scenes/splash_scene.h"
#include "tests/sdl/screens_fixture.h"
#include "engine/core/text_catalog.h"
#include "scenes/lobby_scene_paths.h"
#include "scenes/scene_services_paths.h"
#include "tests/support/element_at.h"

namespace lobby_paths = lobbyscene::paths;
namespace shared_paths = sceneservices::paths;
namespace shared_names = sceneservices::names;

namespace {

using engine::Element;
using screens::Box;
using screens::WorldBox;

// Drives the splash and the lobby through touches and checks what is drawn, by geometry and by
// pixels. A test opens the lobby, keeps its picture as a baseline, touches a button, waits with
// RunUntilOpen and takes a second picture with Shot; ExpectPanelShown then compares the two
// pictures and measures the panel's boxes. The baseline has to be captured before the touch, or
// there is no difference left to measure. Failed waits and touches stop a test through ASSERT,
// since later lookups rest on them, while layout checks use EXPECT so that one run reports several
// faults.
class LobbyScreens : public screens::ScreensTest {
  protected:
    // The lobby as a first start shows it, settled.
    engine::sdl::PixelImage OpenLobby() {
        Open();
        Load(kLobbySceneName);
        Driver().RunFor(1);
        // Callers that open a panel keep this picture as the baseline for ExpectPanelShown. Time
        // has run first so that the lobby's own start is less likely to count as a change made by
        // the panel.
        return Win().Capture();
    }

    // The lobby of a player with a stored name, pictured as SHOT; the name fits the header.
    void OpenLobbyNamed(const std::string& name, const std::string& shot) {
        Open();
        // The name is stored before Load, so it is already in the preferences when the lobby
        // starts.
        Eng().Prefs().SetString("ClientName", name);
        Load(kLobbySceneName);
        Driver().RunFor(1);
        Shot(shot);
        // The helpers return lists of strings, and comparing with an empty list instead of asking
        // for empty() makes a failure print the offending entries.
        EXPECT_EQ(OverflowingTexts(At(lobby_paths::kHeader)), std::vector<std::string>{});
    }

    // A panel opened over the lobby: drawn over the felt, on the screen, its content
    // inside it and every text inside its box.
    void ExpectPanelShown(const engine::sdl::PixelImage& lobby, const engine::sdl::PixelImage& shot,
                          std::string_view path) {
        // At returns a reference, so a panel must exist under the path; callers wait for it with
        // RunUntilOpen first.
        Element& panel = At(path);
        const Box box = WorldBox(panel);
        // The box is drawn in by 20 on each side, so the panel's edges don't count. Inside it more
        // than 0.6 of the picture must differ from the lobby: a share of 0.7 passes, 0.5 means the
        // panel is missing or still mostly see-through.
        EXPECT_GT(ChangedShare(lobby, shot, box.Grown(-20)), 0.6) << path << " is not drawn over the lobby";
        EXPECT_TRUE(screens::kCanvasBox.Contains(box)) << path << " at " << box;
        // Only direct children are measured here. Hidden ones are skipped, as their boxes say
        // nothing about what the player sees.
        for (int i = 0; i < panel.ChildCount(); ++i) {
            const Element& part = *panel.GetChild(i);
            if (!screens::IsShown(part)) continue;
            EXPECT_TRUE(box.Contains(WorldBox(part))) << part.Path() << " at " << WorldBox(part) << " leaves " << box;
        }
        EXPECT_EQ(OverflowingTexts(panel), std::vector<std::string>{});
    }
};

TEST_F(LobbyScreens, SplashFadesTheLogoInBeforeTheLobby) {
    Open();
    Load(kSplashSceneName);
    // Taken before any time runs, so it shows the splash at the start of the fade and serves as
    // the baseline for both pixel checks.
    const auto dark = Win().Capture();
    Driver().RunFor(0.9f);
    // Had the splash already given way to the lobby, the picture and the logo's box below would
    // belong to another scene.
    ASSERT_EQ(Eng().ActiveSceneName(), kSplashSceneName);
    const auto shot = Shot("splash");
    Element& logo = At("Logo");
    // The box is used twice: inside it the picture must change, and in the strip from the canvas's
    // left edge to 10 before the box it must stay the same. With minX at 400 that strip runs from
    // 0 to 390.
    const Box box = WorldBox(logo);
    EXPECT_TRUE(screens::kCanvasBox.Contains(box)) << box;
    EXPECT_GT(ChangedShare(dark, shot, box), 0.05) << "the logo did not appear";
    // Nothing but the logo changes.
    EXPECT_LT(ChangedShare(dark, shot, {0, 0, box.minX - 10, engine::kCanvasHeight}), 0.001);
}

TEST_F(LobbyScreens, LobbyHeaderAndButtonsFitApart) {
    OpenLobby();
    Shot("lobby");
    EXPECT_EQ(OffCanvas(Root()), std::vector<std::string>{});
    EXPECT_EQ(OverflowingTexts(Root()), std::vector<std::string>{});
    std::vector<const Element*> items;
    for (const char* name : {"Header", "Logo", "GameButton", "ProfileButton", "AvatarButton", "ShareButton",
                             "RatingButton", "SoundButton", "HowToPlayButton"})
        items.push_back(&At(scenepaths::Join(lobby_paths::kLobby, name)));
    EXPECT_EQ(Overlapping(items), std::vector<std::string>{});

    const Box header = WorldBox(At(lobby_paths::kHeader));
    std::vector<const Element*> parts;
    for (const char* name : {"Avatar", "Name", "LevelBadge", "XpBar", "XpText"}) {
        Element& part = At(scenepaths::Join(lobby_paths::kHeader, name));
        EXPECT_TRUE(header.Contains(WorldBox(part))) << name << " at " << WorldBox(part) << " leaves " << header;
        // Avatar is still held to the header's bounds above and is left out of the overlap check
        // alone. The std::string is needed because comparing two const char* would compare
        // addresses, not letters.
        if (std::string(name) != "Avatar") parts.push_back(&part);
    }
    // The level badge sits on the avatar's rim; everything else stands apart.
    EXPECT_EQ(Overlapping(parts), std::vector<std::string>{});
}

TEST_F(LobbyScreens, TheShareNoticeCoversNothing) {
    OpenLobby();
    ASSERT_TRUE(Driver().Touch(lobby_paths::kShareButton));
    // The test raises the notice itself, so the wording checked here doesn't depend on what the
    // touch leads to.
    engine::ShowNotice(Eng(), "Link copied to the clipboard");  // as the desktop share sheet does
    Driver().RunFor(0.1f);
    Shot("lobby_share_notice");
    // The notice is looked up under the persistent root, not the scene's root where At(kLobby)
    // parts live, and may be absent, hence the pointer and the null check before it is
    // dereferenced.
    const Element* notice = Eng().PersistentRoot().Find(engine::kNoticeName);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(OverflowingTexts(*notice), std::vector<std::string>{});
    std::vector<const Element*> items{notice};
    for (const char* name : {"Header", "Logo", "GameButton", "ProfileButton", "AvatarButton", "ShareButton",
                             "RatingButton", "SoundButton"})
        items.push_back(&At(scenepaths::Join(lobby_paths::kLobby, name)));
    EXPECT_EQ(Overlapping(items), std::vector<std::string>{});
}

TEST_F(LobbyScreens, ProfilePanel) {
    const auto lobby = OpenLobby();
    ASSERT_TRUE(Driver().Touch(lobby_paths::kProfileButton));
    ASSERT_TRUE(RunUntilOpen(lobby_paths::kProfilePanel));
    const auto shot = Shot("lobby_profile_panel");
    ExpectPanelShown(lobby, shot, lobby_paths::kProfilePanel);
    std::vector<const Element*> stats;
    // Four statistics give eight elements, a value and a caption each; with the experience bar and
    // the level, ten elements must lie clear of each other.
    for (int i = 0; i < 4; ++i) {
        stats.push_back(&At(lobby_paths::ProfileStatPath(i)));
        stats.push_back(&At(lobby_paths::ProfileCaptionPath(i)));
    }
    stats.push_back(&At(lobby_paths::kProfileXpBar));
    stats.push_back(&At(lobby_paths::kProfileLevel));
    EXPECT_EQ(Overlapping(stats), std::vector<std::string>{});
}

// The widest name the field takes fits the header beside the avatar and the panel.
TEST_F(LobbyScreens, ALongNameFitsItsLabels) {
    OpenLobbyNamed("WWWWWWWWWWWWWWWWWWWW", "lobby_long_name");
    // This is the box of the drawn text, not of its label, so it shows where the letters really
    // end.
    const Box name = DrawnTextBox(At(lobby_paths::kHeaderName));
    EXPECT_FALSE(name.Overlaps(WorldBox(At(lobby_paths::kHeaderAvatar)))) << name;
    // Fitting alone could be met by shrinking the text to nothing; the lower bound on the width
    // rules that out.
    EXPECT_GT(name.Width(), 200) << "the name is drawn too small to read";
    ASSERT_TRUE(Driver().Touch(lobby_paths::kProfileButton));
    ASSERT_TRUE(RunUntilOpen(lobby_paths::kProfilePanel));
    Shot("lobby_profile_long_name");
    EXPECT_EQ(OverflowingTexts(At(lobby_paths::kProfilePanel)), std::vector<std::string>{});
}

// A name in Chinese and Japanese is drawn in a font that has those letters (look at
// the picture: no boxes), and fits its label.
TEST_F(LobbyScreens, ANameInChineseAndJapanese) {
    // The escapes are the UTF-8 bytes of the name. The automatic check is the overflow one inside
    // OpenLobbyNamed; the choice of font is judged from the saved picture.
    OpenLobbyNamed("Mia \xE6\x98\x8E\xE5\xA4\xA9 \xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB", "lobby_cjk_name");
}

TEST_F(LobbyScreens, AvatarPanelShowsEveryCellInsideTheGrid) {
    const auto lobby = OpenLobby();
    ASSERT_TRUE(Driver().Touch(lobby_paths::kAvatarButton));
    ASSERT_TRUE(RunUntilOpen(lobby_paths::kAvatarPanel));
    const auto shot = Shot("lobby_avatar_panel");
    ExpectPanelShown(lobby, shot, lobby_paths::kAvatarPanel);
    Element& content = At(lobby_paths::kAvatarCells);
    // Cells are measured against the scroll view's box, not against the content that holds them,
    // so each has to be in view without scrolling.
    const Box grid = WorldBox(At(lobby_paths::kAvatarScrollView));
    // The big avatar starts the list, so a cell that runs over it is reported along with cells
    // that run over each other.
    std::vector<const Element*> cells{&At(lobby_paths::kBigAvatar)};
    for (int i = 0; i < content.ChildCount(); ++i) {
        const Element& cell = *content.GetChild(i);
        EXPECT_TRUE(grid.Contains(WorldBox(cell))) << cell.Path() << " at " << WorldBox(cell) << " leaves " << grid;
        cells.push_back(&cell);
    }
    // Without a fixed count, an empty grid would pass the loop above, which would then have
    // nothing to check.
    EXPECT_EQ(content.ChildCount(), 7);
    EXPECT_EQ(Overlapping(cells), std::vector<std::string>{});
}

// The rewarded promotion over the lobby: its words are text over its picture, inside it.
TEST_F(LobbyScreens, RewardedPromotionWordsLieOnItsPicture) {
    OpenLobby();
    std::shared_ptr<engine::RewardedAd> ad;
    // The callback writes to the local variable by reference. A load that hands over no ad leaves
    // it null, and the ASSERT after the run catches that.
    Ads().LoadRewarded("house-rewarded", {}, [&](std::shared_ptr<engine::RewardedAd> loaded, const engine::AdError*) {
        ad = std::move(loaded);
    });
    Driver().RunFor(3);
    ASSERT_NE(ad, nullptr);
    ad->Show([](engine::Reward) {});
    Driver().RunFor(0.5f);
    // The promotion hangs under the persistent root, so a search of the lobby's scene would not be
    // the place to look.
    Element* promotion = Eng().PersistentRoot().Find("HouseAds/Rewarded");
    ASSERT_NE(promotion, nullptr);
    Shot("lobby_rewarded_promotion");
    ASSERT_NE(promotion->Find("Text0"), nullptr);
    // The expected words go through Tr as well, so the comparison follows the catalogue's current
    // language instead of fixing the English text.
    EXPECT_EQ(testfind::ComponentAt<engine::TextLabel>(*promotion, "Text0").text, engine::Tr("Watch a short clip"));
    for (int i = 0; i < promotion->ChildCount(); ++i)
        EXPECT_TRUE(WorldBox(*promotion).Contains(WorldBox(*promotion->GetChild(i)))) << promotion->GetChild(i)->Path();
    ad->Destroy();
}

TEST_F(LobbyScreens, RatingPanel) {
    const auto lobby = OpenLobby();
    ASSERT_TRUE(Driver().Touch(lobby_paths::kRatingButton));
    ASSERT_TRUE(RunUntilOpen(lobby_paths::kRatingPanel));
    // Star indices start at 0, so 3 is the fourth star and 4, left unlit, is the fifth. The touch
    // comes before the picture, which must show the rating.
    ASSERT_TRUE(Driver().Touch(lobby_paths::RatingStarPath(3)));
    const auto shot = Shot("lobby_rating_panel");
    ExpectPanelShown(lobby, shot, lobby_paths::kRatingPanel);
    std::vector<const Element*> items{&At(lobby_paths::kRatingSubmitButton), &At(lobby_paths::kRatingTitle)};
    for (int i = 0; i < 5; ++i) items.push_back(&At(lobby_paths::RatingStarPath(i)));
    EXPECT_EQ(Overlapping(items), std::vector<std::string>{});
    // Lit stars look lit: the fourth differs from the fifth.
    const Box lit = WorldBox(At(lobby_paths::RatingStarPath(3))), unlit = WorldBox(At(lobby_paths::RatingStarPath(4)));
    // Both stars are sampled at their middle, so the same spot of the shape is compared. Edges at
    // 100 and 140 give 120.
    const engine::Vec2 litCentre{(lit.minX + lit.maxX) / 2, (lit.minY + lit.maxY) / 2};
    const engine::Vec2 unlitCentre{(unlit.minX + unlit.maxX) / 2, (unlit.minY + unlit.maxY) / 2};
    EXPECT_NE(PixelAt(shot, litCentre), PixelAt(shot, unlitCentre));
}

TEST_F(LobbyScreens, HowToPlayShowsTheCardsAndEveryPartApart) {
    const auto lobby = OpenLobby();
    ASSERT_TRUE(Driver().Touch(lobby_paths::kHowToPlayButton));
    ASSERT_TRUE(RunUntilOpen(shared_paths::kHowToPlayPanel));
    const auto shot = Shot("how_to_play");
    ExpectPanelShown(lobby, shot, shared_paths::kHowToPlayPanel);
    Element& panel = At(shared_paths::kHowToPlayPanel);
    // Gathers the panel's direct children except the title, so a newly added part is checked
    // without being listed here.
    std::vector<const Element*> parts;
    // The title runs under the close button, as on every panel.
    for (int i = 0; i < panel.ChildCount(); ++i)
        if (panel.GetChild(i)->Name() != "Title") parts.push_back(panel.GetChild(i));
    EXPECT_EQ(Overlapping(parts), std::vector<std::string>{});
    // The high sevens are real card pictures: a red seven and a black one, both drawn.
    for (const char* seven : {"HowToPlayPanel/HighSeven0", "HowToPlayPanel/HighSeven1"}) {
        // Drawn in by 4 on each side, so the card's rim doesn't count towards the share.
        const Box box = WorldBox(At(seven));
        EXPECT_GT(ChangedShare(lobby, shot, box.Grown(-4)), 0.5) << seven;
    }
}

TEST_F(LobbyScreens, SettingsPanelRowsAndTheResetQuestion) {
    const auto lobby = OpenLobby();
    ASSERT_TRUE(Driver().Touch(lobby_paths::kSettingsButton));
    ASSERT_TRUE(RunUntilOpen(shared_paths::kSettingsPanel));
    const auto shot = Shot("settings_panel");
    ExpectPanelShown(lobby, shot, shared_paths::kSettingsPanel);
    std::vector<const Element*> rows;
    for (const char* row : {shared_names::kSpeedRow, shared_names::kTrickStayRow, shared_names::kSoundRow,
                            shared_names::kFourColourRow, shared_names::kAutoPlayRow, shared_names::kLanguageRow,
                            shared_names::kOpponentsRow, shared_names::kResetButton})
        rows.push_back(&At(scenepaths::Join(shared_paths::kSettingsPanel, row)));
    EXPECT_EQ(Overlapping(rows), std::vector<std::string>{});
    // ExpectPanelShown looks at shown direct children only; this loop holds the listed rows to the
    // panel whatever their depth or visibility.
    for (const Element* row : rows)
        EXPECT_TRUE(WorldBox(At(shared_paths::kSettingsPanel)).Contains(WorldBox(*row))) << row->Path();
    EXPECT_EQ(OverflowingTexts(At(shared_paths::kSettingsPanel)), std::vector<std::string>{});
    // The question is opened only after the rows have been pictured and measured, so it can't
    // affect those checks.
    ASSERT_TRUE(Driver().Touch(shared_paths::kResetButton));
    Driver().RunFor(0.1f);
    Shot("settings_reset_question");
    EXPECT_EQ(OverflowingTexts(At(shared_paths::kResetConfirm)), std::vector<std::string>{});
    EXPECT_TRUE(WorldBox(At(shared_paths::kSettingsPanel)).Contains(WorldBox(At(shared_paths::kResetConfirm))));
}

TEST_F(LobbyScreens, BackPanelAsksBeforeQuitting) {
    const auto lobby = OpenLobby();
    // This panel is opened by the back key instead of a button, but the baseline is still taken
    // first.
    Driver().PressBack();
    ASSERT_TRUE(RunUntilOpen(shared_paths::kBackPanelPanel));
    Driver().RunFor(0.5f);  // the dark background's own fade
    const auto shot = Shot("lobby_back_panel");
    ExpectPanelShown(lobby, shot, shared_paths::kBackPanelPanel);
    EXPECT_EQ(Overlapping({&At(shared_paths::kQuitButton), &At(shared_paths::kStayButton),
                           &At(shared_paths::kBackPanelMessage), &At(shared_paths::kBackPanelTitle)}),
              std::vector<std::string>{});
}

}  // namespace
