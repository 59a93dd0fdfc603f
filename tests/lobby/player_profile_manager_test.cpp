// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/player_profile_manager.h"

#include <gtest/gtest.h>

#include "common/panel_animations.h"
#include "common/player_profiles_manager.h"
#include "common/player_stats_manager.h"
#include "common/xp_system.h"
#include "tests/lobby/lobby_test_support.h"

using engine::Element;

namespace {

// Checks that the profile panel shows the stored totals and that an edited name reaches all the
// places that show or keep it. Build wires the statistics, XP and profile components to labels
// made in code and leaves the panel hidden. Tests change the data, open the panel with TogglePanel
// and read the labels, or type through Edit and read the name back.
struct ProfilePanelTest : ::testing::Test, ServiceTestBase {
    PlayerProfileManager* panel = nullptr;
    PlayerStatsManager* stats = nullptr;
    XpSystem* xp = nullptr;
    PlayerProfile* header = nullptr;

    void Build() {
        Load("Lobby", [&](Element& root) {
            auto& profiles = root.CreateChild("Profiles").AddComponent<PlayerProfilesManager>();
            profiles.avatarSprites = PlayerProfilesManager::DefaultAvatarSprites();
            stats = &root.CreateChild("Stats").AddComponent<PlayerStatsManager>();
            stats->statIPlayerPrefName = PlayerStatsManager::DefaultKeys();
            Element& systems = root.CreateChild("Systems");
            xp = &systems.AddComponent<XpSystem>();
            auto& ui = systems.AddComponent<UIXpSystem>();
            // XP needed per level. With 12 points, the first 10 complete a level and 2 remain,
            // which the panel shows as level 1 and "2 / 15".
            ui.targetXpToNextLevel = {0, 10, 15, 20};

            Element& h = root.CreateChild("Header");
            header = &h.AddComponent<PlayerProfile>();
            header->playerNameText = &h.CreateChild("Name").AddComponent<engine::TextLabel>();
            header->playerAvatarImage = &h.CreateChild("Avatar").AddComponent<engine::Image>();

            Element& p = root.CreateChild("ProfilePanel");
            p.SetActive(false);
            // The manager sits on the active Systems element, not on the hidden panel it controls.
            panel = &systems.AddComponent<PlayerProfileManager>();
            panel->mPanelHolderCg = &p.AddComponent<engine::FadeGroup>();
            panel->lobbyPlayerProfile = header;
            panel->xpUIManager = &ui;
            panel->playerNameInputField = &p.CreateChild("NameInput").AddComponent<engine::InputField>();
            // The limit belongs to the input field, so a long name is already cut while it is
            // typed, before the manager reads it.
            panel->playerNameInputField->characterLimit = PlayerProfileManager::kNameCharacterLimit;
            panel->playerNameInputField->onEndEdit = [this] { panel->OnPlayerNameEdit(); };
            panel->playerNameText = &p.CreateChild("Name").AddComponent<engine::TextLabel>();
            // The labels start as "-" so that a test can tell one that was never written from one
            // that shows zero.
            for (int i = 0; i < 4; ++i)
                panel->statICountTexts.push_back(&p.CreateChild("Stat" + std::to_string(i)).AddComponent<engine::TextLabel>("-"));
            panel->xpLevelCountText = &p.CreateChild("Level").AddComponent<engine::TextLabel>();
            panel->currByTargetXpCountText = &p.CreateChild("XpText").AddComponent<engine::TextLabel>();
            panel->xpSlider = &p.CreateChild("XpBar").AddComponent<engine::Slider>();
            auto& panels = systems.AddComponent<PanelAnimations>();
            panels.mAllPanelTransforms = {&p};
        });
        driver.Step(0);
    }
    std::vector<std::string> Stats() const {
        std::vector<std::string> out;
        for (auto* l : panel->statICountTexts) out.push_back(l->Text());
        return out;
    }
    // Replaces the whole name the way a player would. The field is emptied first because it
    // already holds the current name, and EndEdit fires the callback that stores the new one.
    void Edit(const std::string& typed) {
        panel->playerNameInputField->SetText("");
        panel->playerNameInputField->Type(typed);
        panel->playerNameInputField->EndEdit();
    }
};

TEST_F(ProfilePanelTest, FreshInstallShowsYouAndZeros) {
    Build();
    EXPECT_EQ(panel->playerNameInputField->Text(), "You");
    EXPECT_EQ(panel->playerNameText->Text(), "You");
    panel->TogglePanel(true);
    // With no completed games the win percentage has nothing to divide by and must still read
    // "0.00".
    EXPECT_EQ(Stats(), (std::vector<std::string>{"0", "0", "0.00", "0"}));
    EXPECT_EQ(panel->currByTargetXpCountText->Text(), "0 / 10");
    EXPECT_TRUE(sink.Contains("__SetStatistics: Statistic Index = 2"));
}

TEST_F(ProfilePanelTest, OpeningShowsTheLatestTotals) {
    Build();
    // The totals change after Build, so the panel has to read them when it opens. Two wins in
    // three games give 66.67 percent.
    stats->AddStatistic(Statistics::GAME_COMPLETE, 3);
    stats->AddStatistic(Statistics::GAME_WIN, 2);
    stats->AddStatistic(Statistics::ROUND_COMPLETE, 18);
    xp->AddXpCount(12);
    panel->TogglePanel(true);
    EXPECT_EQ(Stats(), (std::vector<std::string>{"3", "2", "66.67", "18"}));
    EXPECT_EQ(panel->xpLevelCountText->Text(), "1");
    EXPECT_EQ(panel->currByTargetXpCountText->Text(), "2 / 15");
}

TEST_F(ProfilePanelTest, WithoutAStatisticsStoreTheLabelsKeepTheirTexts) {
    Build();
    engine.Destroy(stats->GetElement());
    // The frame lets the destruction take effect before the panel looks for the store.
    driver.Step(0);
    panel->TogglePanel(true);
    EXPECT_EQ(Stats(), (std::vector<std::string>(4, "-")));
}

// What is typed and what must be stored, both as UTF-8 bytes.
struct NameCase {
    const char* typed;
    const char* stored;
};

class NameEdits : public ProfilePanelTest, public ::testing::WithParamInterface<NameCase> {};

// The limit counts characters, not bytes: the cut name has 16 characters in 21 bytes. The literals
// are split before "bing" because a hex escape takes in all hex digits that follow, and b is one.
// Spaces, quotes and an empty name must pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Texts, NameEdits,
    ::testing::Values(NameCase{"", ""}, NameCase{"  Ann  ", "  Ann  "},
                      NameCase{"Zo\xC3\xAB \xF0\x9F\x98\x80", "Zo\xC3\xAB \xF0\x9F\x98\x80"},
                      NameCase{"Robert'); DROP", "Robert'); DROP"},
                      NameCase{"\xC3\x86r\xC3\xB8sk\xC3\xB8""bing-\xC3\x86r\xC3\xB8sk\xC3\xB8""bing",
                               "\xC3\x86r\xC3\xB8sk\xC3\xB8""bing-\xC3\x86r\xC3\xB8sk"},  // cut at 16 characters
                      NameCase{"12345678901234567890", "1234567890123456"}));

TEST_P(NameEdits, StoredAndShownExactlyAsTypedWithinTheLimit) {
    Build();
    Edit(GetParam().typed);
    // The fallback "absent" tells a stored empty name from a missing key.
    EXPECT_EQ(Prefs().GetString("ClientName", "absent"), GetParam().stored);
    EXPECT_EQ(panel->playerNameText->Text(), GetParam().stored);
    EXPECT_EQ(header->playerNameText->Text(), GetParam().stored);
    EXPECT_EQ(PlayerProfilesManager::instance->GetClientName(), GetParam().stored);
}

// The log line is written with the name held before the edit, so the first edit logs "You" and the
// second "Ann", while PlayerName already returns "Bo".
TEST_F(ProfilePanelTest, EditLogsThePreviousName) {
    Build();
    Edit("Ann");
    Edit("Bo");
    EXPECT_TRUE(sink.Contains("_playerName = You"));
    EXPECT_TRUE(sink.Contains("_playerName = Ann"));
    EXPECT_EQ(panel->PlayerName(), "Bo");
}

}  // namespace
