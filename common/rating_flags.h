// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rating prompt's stored flags. The game sets "IsGameWon" when the human seat wins
// a game; the lobby's rating prompt then shows itself once.
struct RatingFlags {
    static constexpr const char* kIsRatingForcefullyShownKey = "IsRatingForcefullyShown";
    static constexpr const char* kIsGameWonKey = "IsGameWon";
    // Stores 1 under "IsGameWon" (skipped when no engine runs).
    static void RecordGameWon();
};
