// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lobby's pop-up panels, each laid out and wired to its component. Used by the
// lobby scene builder only.
#include "engine/core/element.h"

class ClientAvatarManager;
class PlayerProfileManager;
class RatingManager;
class UIXpSystem;

namespace lobby_panels {

// "ProfilePanel": NameInput, Name, Stat0..Stat3 (with captions), Level, XpBar, XpText, CloseButton.
engine::Element& BuildProfilePanel(engine::Element& root, PlayerProfileManager& manager);
// "AvatarPanel": BigAvatar, ScrollView/Content (the cells "Avatar<i>"), CellTemplate, CloseButton.
engine::Element& BuildAvatarPanel(engine::Element& root, ClientAvatarManager& manager);
// "RatingPanel": Star0..Star4 (each with Label), SubmitButton, CloseButton.
engine::Element& BuildRatingPanel(engine::Element& root, RatingManager& manager);
// "LevelUpOverlay" and "LevelUpPanel" (Before, After, XpBar, XpText, ClickHandler).
void BuildLevelUpPanel(engine::Element& root, UIXpSystem& xp);

}  // namespace lobby_panels
