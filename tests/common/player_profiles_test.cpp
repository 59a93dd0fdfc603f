// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/player_profile.h"
#include "common/player_profiles_manager.h"
#include "tests/common/service_test_support.h"

using engine::SpriteAsset;

namespace {

// Fills player profile elements with names and avatars through a manager component and checks the
// result: stored preferences decide what the client shows, random picks what bots show. SetUp
// builds the manager in a first scene. Tests that need profiles load a second scene with
// MakeProfile, then either step the driver, so that scene start fills them, or call the profile or
// the manager directly. The manager has to outlive that scene change, because tests go on using
// its pointer. Preferences and log belong to the fixture object, so each test starts with nothing
// stored.
struct ProfilesTest : ::testing::Test, ServiceTestBase {
    PlayerProfilesManager* manager = nullptr;
    void SetUp() override {
        // Load registers a builder only under a name it does not know yet, so a test that builds
        // its own scene must not call it "Profiles" again.
        Load("Profiles", [this](engine::Element& root) {
            manager = &root.CreateChild("Profiles").AddComponent<PlayerProfilesManager>();
            manager->avatarSprites = PlayerProfilesManager::DefaultAvatarSprites();
            manager->botAvatarSprites = PlayerProfilesManager::DefaultBotAvatarSprites();
        });
    }
    // A profile with its own picture and label.
    PlayerProfile& MakeProfile(engine::Element& parent, const std::string& name, ProfileType type) {
        engine::Element& e = parent.CreateChild(name);
        auto& p = e.AddComponent<PlayerProfile>();
        // "shown_before" and "before" are markers: a test that still finds them knows that nothing
        // wrote to the profile.
        p.playerAvatarImage = &e.CreateChild("Avatar").AddComponent<engine::Image>(SpriteAsset{"shown_before"});
        p.playerNameText = &e.CreateChild("Name").AddComponent<engine::TextLabel>("before");
        p.profileType = type;
        return p;
    }
    static bool In(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
};

TEST_F(ProfilesTest, FreshInstallShowsTheFirstAvatarAndYou) {
    EXPECT_EQ(manager->GetClientAvatar().name, "avatar_player_0");
    EXPECT_EQ(manager->GetClientName(), "You");
}

TEST_F(ProfilesTest, StoredNameAndAvatarShowInLaterScenes) {
    Prefs().SetString("ClientName", "Zoë");
    Prefs().SetInt("ClientAvatarIndex", 2);
    PlayerProfile* profile = nullptr;
    Load("Game", [&](engine::Element& root) { profile = &MakeProfile(root, "Seat0", ProfileType::CLIENT); });
    driver.Step(0);  // scene start fills the profile
    EXPECT_EQ(profile->playerAvatarImage->sprite.name, "avatar_player_2");
    EXPECT_EQ(profile->playerNameText->Text(), "Zoë");
    EXPECT_TRUE(sink.Contains("__SetProfile: playerName = Zoë"));
}

TEST_F(ProfilesTest, AnEmptyStoredNameStaysEmpty) {
    // An absent name gives "You", but a stored empty one counts as a choice and is not replaced by
    // that default.
    Prefs().SetString("ClientName", "");
    EXPECT_EQ(manager->GetClientName(), "");
}

TEST_F(ProfilesTest, AStoredAvatarIndexOutsideTheListShowsAvatarZero) {
    // There are seven player avatars, 0 to 6, so 7 is the first index past the end and -1 the
    // first one below the start.
    for (int32_t bad : {7, 99, -1}) {
        Prefs().SetInt("ClientAvatarIndex", bad);
        EXPECT_EQ(manager->GetClientAvatar().name, "avatar_player_0") << bad;
    }
    Prefs().SetString("ClientAvatarIndex", "three");  // wrong type reads as 0
    EXPECT_EQ(manager->GetClientAvatar().name, "avatar_player_0");
}

TEST_F(ProfilesTest, BotNamesFollowTheAvatar) {
    PlayerProfile* bot = nullptr;
    Load("Game", [&](engine::Element& root) {
        bot = &MakeProfile(root, "Seat1", ProfileType::Bot);
        bot->mIsSettingProfileByDefault = false;
    });
    int female = 0, male = 0;
    // Avatars are drawn at random. If each of the six is equally likely, 300 draws miss avatar 3
    // with a chance of (5/6)^300, far below one in a billion.
    for (int i = 0; i < 300; ++i) {
        bot->SetProfile();
        const std::string& picture = bot->playerAvatarImage->sprite.name;
        const std::string& name = bot->playerNameText->Text();
        if (picture == "avatar_bot_3") {
            ++female;
            EXPECT_TRUE(In(manager->RandomFemaleNames, name)) << name;
        } else {
            ++male;
            EXPECT_TRUE(In(manager->RandomMaleNames, name)) << picture << " " << name;
        }
    }
    // Without these two counts the loop could pass although one of its branches had never run.
    EXPECT_GT(female, 0);
    EXPECT_GT(male, 0);
}

TEST_F(ProfilesTest, OnlyBotAvatarThreeIsFemale) {
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(manager->IsAvatarGirl(SpriteAsset{"avatar_bot_" + std::to_string(i)}), i == 3) << i;
    // The same number with the player prefix must not match, so the test has to look at more than
    // the last digit.
    EXPECT_FALSE(manager->IsAvatarGirl(SpriteAsset{"avatar_player_3"}));
}

TEST_F(ProfilesTest, SetPlayerProfilesGivesBotsDistinctAvatarsAndSeatNames) {
    std::vector<PlayerProfile*> profiles;
    Load("Game", [&](engine::Element& root) {
        profiles = {&MakeProfile(root, "A", ProfileType::CLIENT), &MakeProfile(root, "B", ProfileType::Bot),
                    &MakeProfile(root, "C", ProfileType::Bot)};
    });
    // Two independent picks out of six would agree in one round of six, so 50 rounds without a
    // clash would come about by luck only once in about 9000 runs.
    for (int round = 0; round < 50; ++round) {
        manager->SetPlayerProfiles(profiles, true);
        EXPECT_EQ(profiles[0]->playerNameText->Text(), "You");
        EXPECT_EQ(profiles[0]->playerAvatarImage->sprite.name, "avatar_player_0");
        // The number is the place in the list counted from one, with the client included: index 1
        // becomes "Player 2".
        EXPECT_EQ(profiles[1]->playerNameText->Text(), "Player 2");
        EXPECT_EQ(profiles[2]->playerNameText->Text(), "Player 3");
        EXPECT_NE(profiles[1]->playerAvatarImage->sprite, profiles[2]->playerAvatarImage->sprite);
    }
    // Distinct avatars must not be had by taking sprites out of the manager's own list, which
    // would run short over the rounds.
    EXPECT_EQ(manager->botAvatarSprites.size(), 6u);
}

TEST_F(ProfilesTest, OtherPlayerAvatarIsNeverTheClients) {
    Prefs().SetInt("ClientAvatarIndex", 4);
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) seen.insert(manager->GetOtherPlayerAvatar().name);
    // Seven avatars less the client's leave six, and all six must turn up, not just some that
    // differ from the client's.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.count("avatar_player_4"), 0u);
    EXPECT_EQ(manager->avatarSprites.size(), 7u);
}

TEST_F(ProfilesTest, DefaultNameListsHoldFiftyTwoAndTwentyNames) {
    EXPECT_EQ(manager->RandomMaleNames.size(), 52u);
    EXPECT_EQ(manager->RandomFemaleNames.size(), 20u);
    // BotNamesFollowTheAvatar depends on this: a name in both lists would pass there whichever
    // avatar it came with.
    for (const auto& n : manager->RandomMaleNames) EXPECT_FALSE(In(manager->RandomFemaleNames, n)) << n;
}

TEST_F(ProfilesTest, WithoutAManagerAProfileKeepsWhatItShows) {
    // The step comes before the next scene is loaded, so the profile starts with the manager
    // already gone. The manager pointer must not be used from here on.
    engine.Destroy(manager->GetElement());
    driver.Step(0);
    PlayerProfile* profile = nullptr;
    Load("Game", [&](engine::Element& root) { profile = &MakeProfile(root, "Seat0", ProfileType::CLIENT); });
    driver.Step(0);
    EXPECT_TRUE(sink.Contains("No player profiles manager!"));
    EXPECT_EQ(profile->playerNameText->Text(), "before");
    EXPECT_EQ(profile->playerAvatarImage->sprite.name, "shown_before");
}

TEST_F(ProfilesTest, ADuplicateManagerDestroysItself) {
    PlayerProfilesManager* second = nullptr;
    Load("Next", [&](engine::Element& root) { second = &root.CreateChild("P").AddComponent<PlayerProfilesManager>(); });
    // The raw pointer cannot tell that its component has been destroyed. The Ref, taken before the
    // step, turns false when that happens.
    engine::Ref<PlayerProfilesManager> ref(second);
    driver.Step(0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(PlayerProfilesManager::instance.Get(), manager);
}

}  // namespace
