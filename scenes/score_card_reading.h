// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the game scene's score card off the screen, as a person would: the rows of
// tricks per round, the totals and the title.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/element.h"
#include "gameplay/rules/trick_rules.h"

struct ScoreCardReading {
    std::vector<int> roundNumbers;           // as the rows show them ("3." reads 3)
    std::vector<std::array<int, rules::kSeatCount>> rounds;  // tricks per seat, one entry per row
    std::array<int, rules::kSeatCount> totals{};
    std::string title;
    bool isGameOver = false;  // the play-again button is up
};

// Nothing when the scene has no score card.
std::optional<ScoreCardReading> ReadScoreCard(const engine::Element& sceneRoot);
