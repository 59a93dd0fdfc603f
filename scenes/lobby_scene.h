// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "LobbyScene": header (avatar, name, level, XP bar), game, share, rating, profile,
// avatar and sound buttons, their panels, the back panel, the level-up panel and the
// long-lived services (made on first load).
//
// Element paths (from the scene root) tests and the front end rely on:
//   Lobby/Header/Avatar, Lobby/Header/Name, Lobby/Header/Level, Lobby/Header/XpBar,
//   Lobby/Header/XpText, Lobby/GameButton, Lobby/ShareButton, Lobby/RatingButton,
//   Lobby/ProfileButton, Lobby/AvatarButton, Lobby/SoundButton,
//   ProfilePanel (NameInput, Name, Stat0..Stat3, Level, XpBar, XpText, CloseButton),
//   AvatarPanel (BigAvatar, ScrollView/Content/Cells/Avatar<i>/Button, CloseButton),
//   RatingPanel (Star0..Star4, SubmitButton, CloseButton), LevelUpPanel, BackPanel,
//   Lobby/HowToPlayButton, HowToPlayPanel (CloseButton, OkButton).
#include <string>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/engine.h"
#include "scenes/scene_services.h"

inline constexpr const char* kLobbySceneName = "LobbyScene";

struct LobbySceneOptions {
    ServicesConfig services;
    std::vector<int> levelTable;  // empty = the shipped table
    // Open "How to play" by itself once, the first time this data directory sees a
    // lobby (the app does; tests that drive the lobby need not close it).
    bool offerHowToPlay = false;
};

void BuildLobbyScene(engine::Element& root, const LobbySceneOptions& options = {});
void RegisterLobbyScene(engine::Engine& engine, const LobbySceneOptions& options = {});
