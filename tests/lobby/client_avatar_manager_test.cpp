// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/client_avatar_manager.h"

#include <gtest/gtest.h>

#include "common/player_profiles_manager.h"
#include "tests/lobby/lobby_test_support.h"

using engine::Element;
using engine::Vec2;

namespace {

// Builds the avatar grid of the lobby in code and checks its layout, captions and stored picks.
// Build loads a scene with a profiles manager, an avatar manager and a hidden template cell, then
// steps one frame, after which tests read the cells through the manager. Tests that need an
// earlier pick write the preferences before Build, since they are read at start. Clicks go through
// OnAvatarClick or a cell's button, and the outcome is read from captions, pictures, preferences
// and the log.
struct AvatarTest : ::testing::Test, ServiceTestBase {
    ClientAvatarManager* manager = nullptr;
    engine::Image* header = nullptr;
    engine::Image* big = nullptr;

    // Makes both the template and its copies, so the two have the same structure. The listener
    // captures the selection component by reference, which works because the button is a child of
    // the element that owns the component.
    static Element& BuildCell(Element& parent, Vec2 size) {
        Element& cell = parent.CreateChild("Cell");
        // Both anchors at (0, 1) pin the cell to the parent's top left corner, which is why the
        // expected positions have growing x and negative y.
        cell.SetAnchors({0, 1}, {0, 1});
        cell.SetSize(size);
        auto& s = cell.AddComponent<ClientAvatarSelection>();
        s.holderTrans = &cell;
        s.avatarImage = &cell.CreateChild("Picture").AddComponent<engine::Image>();
        Element& button = cell.CreateChild("Button");
        s.selectionBgImage = &button.AddComponent<engine::Image>();
        button.AddComponent<engine::Button>().AddListener([&s] { s.OnAvatarClick(); });
        s.selectionStatusText = &button.AddComponent<engine::TextLabel>();
        return cell;
    }
    void Build(float scrollWidth = 900, Vec2 cell = {200, 160}, int avatars = 7) {
        Load("Lobby", [&](Element& root) {
            auto& profiles = root.CreateChild("Profiles").AddComponent<PlayerProfilesManager>();
            profiles.avatarSprites = PlayerProfilesManager::DefaultAvatarSprites();
            manager = &root.CreateChild("Avatars").AddComponent<ClientAvatarManager>();
            for (int i = 0; i < avatars; ++i) manager->avatarSprites.push_back({"avatar_player_" + std::to_string(i)});
            Element& scroll = root.CreateChild("Scroll");
            // Only the width matters to the gap: the default 900 with cells 200 wide leaves 300 to
            // share out on a line of three.
            scroll.SetSize({scrollWidth, 500});
            manager->scrollViewTrans = &scroll;
            Element& content = scroll.CreateChild("Content");
            manager->contentTrans = manager->clientAvatarSelectionParent = &content;
            Element& tmpl = BuildCell(root, cell);
            // The template is a sibling of the scroll view and inactive, so it is neither shown
            // nor counted among the cells.
            tmpl.SetActive(false);
            // The cell size is captured by value because the element keeps this function, and a
            // reference would point to a parameter of Build.
            tmpl.SetPrefab([cell](Element& parent) -> Element& { return BuildCell(parent, cell); });
            manager->clientAvatarSelection = tmpl.GetComponent<ClientAvatarSelection>();
            header = &root.CreateChild("Header").AddComponent<engine::Image>();
            big = &root.CreateChild("Big").AddComponent<engine::Image>();
            manager->lobbyAvatarImage = header;
            manager->avatarPanelAvatarImage = big;
        });
        driver.Step(0);
    }
    // The index is not checked, so it must lie within the grid, and Build must have run first.
    std::string Caption(int i) const { return manager->_avatarSelections[static_cast<size_t>(i)]->selectionStatusText->Text(); }
    std::string Background(int i) const {
        return manager->_avatarSelections[static_cast<size_t>(i)]->selectionBgImage->sprite.name;
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < manager->_avatarSelections.size(); ++i) out.push_back(Caption(static_cast<int>(i)));
        return out;
    }
};

// The free width is split evenly over the gaps between the cells and at both edges, one more than
// there are cells: (900 - 3 * 200) / 4 = 75, (900 - 3 * 260) / 4 = 30 and (600 - 5 * 100) / 6 =
// 16.67.
TEST(AvatarGrid, GapsFillTheWidth) {
    EXPECT_FLOAT_EQ(ClientAvatarManager::ComputeXGap(900, 200, 3), 75);
    EXPECT_FLOAT_EQ(ClientAvatarManager::ComputeXGap(900, 260, 3), 30);
    EXPECT_FLOAT_EQ(ClientAvatarManager::ComputeXGap(600, 100, 5), 100.0f / 6);
}

// One cell of the grid and the anchored position of its centre.
struct CellCase {
    int index;
    Vec2 position;
};

class AvatarPositions : public AvatarTest, public ::testing::WithParamInterface<CellCase> {};

// Scroll view 900 wide, cells 200 x 160, three per line: gap 75.
INSTANTIATE_TEST_SUITE_P(SevenAvatars, AvatarPositions,
                         ::testing::Values(CellCase{0, {175, -80}}, CellCase{1, {450, -80}}, CellCase{2, {725, -80}},
                                           CellCase{3, {175, -240}}, CellCase{4, {450, -240}},
                                           CellCase{5, {725, -240}}, CellCase{6, {175, -400}}));

// Index 4 is the second cell of the second line: x = 75 + 100 + (200 + 75) = 450 and y = -80 - 160
// = -240. Lines follow each other without a vertical gap.
TEST_P(AvatarPositions, CellsFillLinesLeftToRightGoingDown) {
    Build();
    // Asserted before the lookup, because the parameter indexes the list directly.
    ASSERT_EQ(manager->_avatarSelections.size(), 7u);
    auto* cell = manager->_avatarSelections[static_cast<size_t>(GetParam().index)];
    EXPECT_EQ(cell->holderTrans->AnchoredPosition(), GetParam().position);
    EXPECT_EQ(cell->avatarIndex, GetParam().index);
    EXPECT_EQ(cell->avatarImage->sprite.name, "avatar_player_" + std::to_string(GetParam().index));
    EXPECT_EQ(cell->clientAvatarManager, manager);
}

TEST_F(AvatarTest, SevenAvatarsWithTheDefaults) {
    Build();
    EXPECT_FLOAT_EQ(manager->_xGap, 75);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"SELECTED", "SELECT", "SELECT", "SELECT", "WATCH AD", "WATCH AD",
                                                    "WATCH AD"}));
    EXPECT_EQ(Background(0), "button_green");
    EXPECT_EQ(Background(1), "button_blue");
    EXPECT_EQ(Background(4), "button_red");
    // Seven avatars at three per line need three lines, so the content is 3 * 160 = 480 high.
    EXPECT_EQ(manager->contentTrans->Size(), (Vec2{900, 480}));
    // The locked indexes are the same cells that show WATCH AD; the first four are free.
    EXPECT_EQ(manager->_lockedAvatarIndexes, (std::vector<int32_t>{4, 5, 6}));
}

TEST_F(AvatarTest, FreshInstallStoresZeroUnderTheClientKeyOnly) {
    Build();
    // The fallback of -1 tells a stored 0 from a key that was never written. The second key stays
    // absent until the player picks an avatar.
    EXPECT_EQ(Prefs().GetInt("ClientAvatarIndex", -1), 0);
    EXPECT_FALSE(Prefs().HasKey("VLUBDHFP7Q868Q8KY0604EU1NO769V"));
    EXPECT_EQ(header->sprite.name, "avatar_player_0");
    EXPECT_EQ(big->sprite.name, "avatar_player_0");
}

// A pick must reach all its copies at once: both captions, both pictures, both preference keys and
// the avatar that the profiles manager hands out.
TEST_F(AvatarTest, PickingAFreeAvatar) {
    Build();
    manager->OnAvatarClick(2);
    EXPECT_EQ(Caption(0), "SELECT");
    EXPECT_EQ(Caption(2), "SELECTED");
    EXPECT_EQ(header->sprite.name, "avatar_player_2");
    EXPECT_EQ(big->sprite.name, "avatar_player_2");
    EXPECT_EQ(Prefs().GetInt("ClientAvatarIndex", -1), 2);
    EXPECT_EQ(Prefs().GetInt("VLUBDHFP7Q868Q8KY0604EU1NO769V", -1), 2);
    EXPECT_EQ(PlayerProfilesManager::instance->GetClientAvatar().name, "avatar_player_2");
    manager->OnAvatarClick(2);  // the one in use again: same result
    EXPECT_EQ(Captions(), (std::vector<std::string>{"SELECT", "SELECT", "SELECTED", "SELECT", "WATCH AD", "WATCH AD",
                                                    "WATCH AD"}));
}

TEST_F(AvatarTest, TouchingALockedAvatarChangesNothing) {
    Build();
    // Avatar 1 is picked first so that an unwanted fall back to avatar 0 would show up as a
    // change.
    manager->OnAvatarClick(1);
    // Lines() is compared as a whole below, so the messages from start-up and the first pick must
    // be gone.
    sink.Clear();
    auto captions = Captions();
    manager->OnAvatarClick(5);
    EXPECT_EQ(sink.Lines(), (std::vector<std::string>{"__OnAvatarClick: Avatar index = 5",
                                                      "__OnAvatarClick: Show ad and unlock avatar"}));
    EXPECT_EQ(Captions(), captions);
    EXPECT_EQ(header->sprite.name, "avatar_player_1");
    EXPECT_EQ(Prefs().GetInt("VLUBDHFP7Q868Q8KY0604EU1NO769V", -1), 1);
}

TEST_F(AvatarTest, TheStoredPickIsCopiedToTheClientKeyAtStart) {
    // The two keys hold different values, 3 and 1, to show which one wins when the lobby starts.
    Prefs().SetInt("VLUBDHFP7Q868Q8KY0604EU1NO769V", 3);
    Prefs().SetInt("ClientAvatarIndex", 1);
    Build();
    EXPECT_EQ(Prefs().GetInt("ClientAvatarIndex", -1), 3);
    EXPECT_EQ(Caption(3), "SELECTED");
}

TEST_F(AvatarTest, AStoredIndexOutsideTheListShowsAvatarZero) {
    // With seven avatars the last valid index is 6, so 7 is the first one past the end; 42 and -3
    // cover values far above and below the range. Each pass loads a new scene and sets the
    // pointers of the fixture again.
    for (int32_t bad : {7, 42, -3}) {
        Prefs().SetInt("VLUBDHFP7Q868Q8KY0604EU1NO769V", bad);
        Build();
        EXPECT_EQ(manager->usingAvatarIndex, 0) << bad;
        EXPECT_EQ(Caption(0), "SELECTED") << bad;
        EXPECT_EQ(header->sprite.name, "avatar_player_0") << bad;
        EXPECT_EQ(Prefs().GetInt("ClientAvatarIndex", -1), 0) << bad;
    }
}

// Takes the whole path of a touch, from the button's listener through the cell to the manager. The
// button is found by the name given in BuildCell.
TEST_F(AvatarTest, TouchingACellButtonPicksIt) {
    Build();
    Element& button = *manager->_avatarSelections[1]->GetElement().Find("Button");
    button.GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Caption(1), "SELECTED");
}

}  // namespace
