// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the person's settings in the store.

// The language of the texts: a gettext language name ("de", "fr", "en"), or empty
// (or absent) for the one the environment chooses (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
// Read once at start.
inline constexpr const char* kLanguageSettingKey = "quorvel.settings.language";

// How the computer seats play: "normal" (the default) or "expert" (common/opponent_level.h).
inline constexpr const char* kOpponentsSettingKey = "quorvel.settings.opponents";
