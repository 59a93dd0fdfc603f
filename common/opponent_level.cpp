// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/opponent_level.h"

// Converts opponent levels to setting words and back, parsing by comparison with ToSettingText so
// that each word is spelled once.
std::string_view ToSettingText(OpponentLevel level) {
    return level == OpponentLevel::Expert ? "expert" : "normal";
}

std::optional<OpponentLevel> ParseOpponentLevel(std::string_view text) {
    // A new level must join this list or its word will not parse.
    for (OpponentLevel level : {OpponentLevel::Normal, OpponentLevel::Expert})
        if (text == ToSettingText(level)) return level;
    return std::nullopt;
}

OpponentLevel OpponentLevelFromSetting(std::string_view stored) {
    return ParseOpponentLevel(stored).value_or(OpponentLevel::Normal);
}
