// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/score_card_reading.h"

#include <charconv>
#include <string_view>

#include "engine/core/widgets.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;

namespace {

// Gives -1 when the parent, the element or its label is absent, or when the text does not start
// with a number. Parsing stops at the first other character, so "3." reads 3, but a leading space
// gives -1.
int ReadInt(const engine::Element* parent, std::string_view path) {
    const engine::Element* e = parent ? parent->Find(path) : nullptr;
    const auto* label = e ? e->GetComponent<engine::TextLabel>() : nullptr;
    if (!label) return -1;
    // `from_chars` leaves the value untouched on failure, so this start value is also the failure
    // result.
    int value = -1;
    const std::string& text = label->text;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::optional<ScoreCardReading> ReadScoreCard(const engine::Element& sceneRoot) {
    const engine::Element* card = sceneRoot.Find(game_paths::kScoreCard);
    if (!card) return std::nullopt;
    ScoreCardReading reading;
    if (const engine::Element* content = sceneRoot.Find(game_paths::kScoreCardRows)) {
        // Each child adds one entry to both lists, so `roundNumbers` and `rounds` keep the same
        // length and index even when a cell reads -1.
        for (int i = 0; i < content->ChildCount(); ++i) {
            const engine::Element* row = content->GetChild(i);
            reading.roundNumbers.push_back(ReadInt(row, gamescene::names::kRound));
            // The three seats are written out, so a change of `rules::kSeatCount` needs a change
            // here.
            reading.rounds.push_back({ReadInt(row, game_paths::RowScoreName(0)), ReadInt(row, game_paths::RowScoreName(1)),
                                      ReadInt(row, game_paths::RowScoreName(2))});
        }
    }
    for (int seat = 0; seat < rules::kSeatCount; ++seat)
        reading.totals[static_cast<std::size_t>(seat)] =
            ReadInt(&sceneRoot, game_paths::ScoreCardTotalPath(seat));
    if (const engine::Element* title = sceneRoot.Find(game_paths::kScoreCardTitleText))
        if (const auto* label = title->GetComponent<engine::TextLabel>())
            reading.title = label->text;
    const engine::Element* playAgain = sceneRoot.Find(game_paths::kPlayAgainButton);
    // Asks about the whole chain of parents, so a button inside a hidden card does not count as
    // game over.
    reading.isGameOver = playAgain && playAgain->ActiveInHierarchy();
    return reading;
}
