// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole vocabulary of usage events. Two constants differ from their values
// (SHARE_BUTTON_CLICK, GOOD_RATING); the values are what is reported.
struct EventNames {
    static constexpr const char* GAME_START = "Game_Start";
    static constexpr const char* ROUND_START = "Round_Start";
    static constexpr const char* ROUND_END = "Round_End";
    static constexpr const char* GAME_WIN = "Game_Win";
    static constexpr const char* GAME_END = "Game_End";
    static constexpr const char* SHARE_BUTTON_CLICK = "Share_Button";
    static constexpr const char* BAD_RATING = "Bad_Rating";
    static constexpr const char* GOOD_RATING = "Share_Rating";
};
