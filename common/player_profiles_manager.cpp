// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/player_profiles_manager.h"

#include <algorithm>

#include "common/player_profile.h"
#include "engine/core/element.h"
#include "engine/core/engine.h"
#include "engine/core/text_catalog.h"

using engine::SpriteAsset;

// Supplies avatars and names for the human player and the computer seats. Client values come from
// the preference store and are made fit to show on reading, while bot values are random draws from
// the lists held here. SetPlayerProfiles brings both together for a whole table of profiles. The
// first instance to awake survives scene changes, and the others refer to it through `instance`.
PlayerProfilesManager::PlayerProfilesManager()
    : RandomMaleNames(DefaultMaleBotNames()), RandomFemaleNames(DefaultFemaleBotNames()) {}

std::vector<SpriteAsset> PlayerProfilesManager::DefaultAvatarSprites() {
    std::vector<SpriteAsset> out;
    for (int i = 0; i < 7; ++i) out.push_back({"avatar_player_" + std::to_string(i)});
    return out;
}

std::vector<SpriteAsset> PlayerProfilesManager::DefaultBotAvatarSprites() {
    std::vector<SpriteAsset> out;
    for (int i = 0; i < 6; ++i) out.push_back({"avatar_bot_" + std::to_string(i)});
    return out;
}

void PlayerProfilesManager::Awake() {
    // A second manager, such as one from a scene loaded again, removes its own element and returns
    // before it can replace the live one.
    if (instance && instance.Get() != this) {
        GetEngine().Destroy(GetElement());
        return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(GetElement());
}

int32_t PlayerProfilesManager::GetClientAvatarIndex() const {
    return GetEngine().Prefs().GetInt(mClientAvatarKey, 0);
}

SpriteAsset PlayerProfilesManager::GetClientAvatar() const {
    if (avatarSprites.empty()) return {};
    int32_t index = GetClientAvatarIndex();
    // An index from a store written by a version with more avatars (or edited by
    // hand) shows the first avatar rather than reading past the list.
    if (index < 0 || static_cast<size_t>(index) >= avatarSprites.size()) index = 0;
    return avatarSprites[static_cast<size_t>(index)];
}

std::string PlayerProfilesManager::ShownClientName(std::string_view stored) {
    return engine::Utf8Cut(stored, kClientNameCharacterLimit);
}

std::string PlayerProfilesManager::GetClientName() const {
    // The translated default stands in only for a missing key, and it is cut to the limit like a
    // stored name.
    return ShownClientName(GetEngine().Prefs().GetString(mClientNameKey, engine::Tr(kDefaultClientName)));
}

namespace {
template <typename T>
const T* Draw(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    // The size is passed as the upper bound, which relies on Range leaving that bound out: a list
    // of six gives indexes 0 to 5.
    int i = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(list.size()));
    return &list[static_cast<size_t>(i)];
}
}  // namespace

SpriteAsset PlayerProfilesManager::GetOtherPlayerAvatar() const {
    // Works on a copy, so taking out the client's own avatar leaves the shared list whole. With
    // index 2 of seven avatars, six remain to draw from.
    std::vector<SpriteAsset> others = avatarSprites;
    int32_t index = GetClientAvatarIndex();
    if (index >= 0 && static_cast<size_t>(index) < others.size()) others.erase(others.begin() + index);
    const SpriteAsset* drawn = Draw(others);
    return drawn ? *drawn : SpriteAsset{};
}

SpriteAsset PlayerProfilesManager::GetBotAvatar() const {
    const SpriteAsset* drawn = Draw(botAvatarSprites);
    return drawn ? *drawn : SpriteAsset{};
}

std::string PlayerProfilesManager::GetBotName(bool isBotGirl) const {
    const std::string* drawn = Draw(isBotGirl ? RandomFemaleNames : RandomMaleNames);
    return drawn ? *drawn : std::string();
}

// Looks up the picture's position in the bot list, then that position among the female indexes.
// With the default bot pictures, "avatar_bot_3" stands at position 3 and gives true. A picture
// that is not listed gives false, so GetBotName then draws a male name.
bool PlayerProfilesManager::IsAvatarGirl(const SpriteAsset& picture) const {
    auto it = std::find(botAvatarSprites.begin(), botAvatarSprites.end(), picture);
    if (it == botAvatarSprites.end()) return false;
    auto position = static_cast<int32_t>(it - botAvatarSprites.begin());
    return std::find(_avatarFemaleIndexes.begin(), _avatarFemaleIndexes.end(), position) != _avatarFemaleIndexes.end();
}

void PlayerProfilesManager::SetPlayerProfiles(const std::vector<PlayerProfile*>& playerProfiles, bool isBots) {
    // A copy again, since the loop erases each picture it hands out. Once the pool is empty,
    // further bots keep what they already show.
    std::vector<SpriteAsset> pool = isBots ? botAvatarSprites : avatarSprites;
    SpriteAsset client = GetClientAvatar();
    std::string clientName = GetClientName();
    for (size_t i = 0; i < playerProfiles.size(); ++i) {
        PlayerProfile* profile = playerProfiles[i];
        if (!profile) continue;
        if (profile->profileType == ProfileType::Bot) {
            // Drawing without putting back keeps the bots of one call apart.
            if (pool.empty()) continue;
            int k = GetEngine().GetRandom().Range(0, static_cast<int>(pool.size()));
            // The number is the slot in the given list, not a count of bots: with the client in
            // slot 0, the first bot is "Player 2". Null entries use up a number too.
            profile->SetProfile(pool[static_cast<size_t>(k)], "Player " + std::to_string(i + 1));
            pool.erase(pool.begin() + k);
        } else {
            profile->SetProfile(client, clientName);
        }
    }
}
