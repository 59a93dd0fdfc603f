// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How strong the computer seats play: "normal" (the game's own computer rules, the
// default) or "expert" (the sampling player of gameplay/expert_player.h). Kept in the
// store under kOpponentsSettingKey as the setting's text.
#include <optional>
#include <string_view>

#include "common/settings_keys.h"

enum class OpponentLevel { Normal, Expert };

// "normal" or "expert"; the store's and the command line's word for the level.
std::string_view ToSettingText(OpponentLevel level);
// The level a word names; nothing for any other word.
std::optional<OpponentLevel> ParseOpponentLevel(std::string_view text);
// The stored setting's level: Normal when it is absent or not a level's word.
OpponentLevel OpponentLevelFromSetting(std::string_view stored);
