// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Avatars and names of the client (the human player) and of the computer seats.
// One manager lives for the whole run; the client profile is read from the PrefsStore
// on every call, so a change made in the lobby shows in the next scene.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/widgets.h"
#include "engine/core/text_catalog.h"

class PlayerProfile;

enum class ProfileType : int32_t { CLIENT = 0, Bot = 1 };

class PlayerProfilesManager : public engine::Component {
public:
    static inline engine::Ref<PlayerProfilesManager> instance;

    PlayerProfilesManager();

    std::vector<std::string> RandomMaleNames;    // 52 names by default
    std::vector<std::string> RandomFemaleNames;  // 20 names by default
    // Chosen by the player; index = avatar index (same order as the avatar panel).
    std::vector<engine::SpriteAsset> avatarSprites;
    std::vector<engine::SpriteAsset> botAvatarSprites;
    std::string mClientAvatarKey = "ClientAvatarIndex";
    std::string mClientNameKey = "ClientName";
    // The name of a player who has not chosen one, and the most characters a name has
    // (the name field's limit; a longer stored name is shown cut to it).
    static constexpr const char* kDefaultClientName = engine::TrKey("You");
    static constexpr int kClientNameCharacterLimit = 16;

    // The scene's usual pictures: "avatar_player_0".."avatar_player_6" and
    // "avatar_bot_0".."avatar_bot_5".
    static std::vector<engine::SpriteAsset> DefaultAvatarSprites();
    static std::vector<engine::SpriteAsset> DefaultBotAvatarSprites();

    void Awake() override;

    int32_t GetClientAvatarIndex() const;
    // The client's avatar; a stored index outside the list shows avatar 0.
    engine::SpriteAsset GetClientAvatar() const;
    // "You" when absent; a stored empty name stays empty. Cut to the name's limit
    // (whole characters; bytes that are no character dropped).
    std::string GetClientName() const;
    // A stored name as it is shown: cut as above.
    static std::string ShownClientName(std::string_view stored);
    engine::SpriteAsset GetOtherPlayerAvatar() const;
    engine::SpriteAsset GetBotAvatar() const;
    std::string GetBotName(bool isBotGirl) const;
    bool IsAvatarGirl(const engine::SpriteAsset& picture) const;
    void SetPlayerProfiles(const std::vector<PlayerProfile*>& playerProfiles, bool isBots);

    const std::vector<int32_t>& AvatarFemaleIndexes() const { return _avatarFemaleIndexes; }

    const char* TypeName() const override { return "PlayerProfilesManager"; }

private:
    std::vector<int32_t> _avatarFemaleIndexes{3};
};

// The name lists the app ships with.
const std::vector<std::string>& DefaultMaleBotNames();
const std::vector<std::string>& DefaultFemaleBotNames();
