// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/score_card_reading.h"

#include <charconv>
#include <string_view>

#include "engine/core/widgets.h"

namespace {

int ReadInt(const engine::Element* parent, std::string_view path) {
    const engine::Element* e = parent ? parent->Find(path) : nullptr;
    const auto* label = e ? e->GetComponent<engine::TextLabel>() : nullptr;
    if (!label) return -1;
    int value = -1;
    const std::string& text = label->text;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::optional<ScoreCardReading> ReadScoreCard(const engine::Element& sceneRoot) {
    const engine::Element* card = sceneRoot.Find("ScoreCard");
    if (!card) return std::nullopt;
    ScoreCardReading reading;
    if (const engine::Element* content = card->Find("Rows/Content")) {
        for (int i = 0; i < content->ChildCount(); ++i) {
            const engine::Element* row = content->GetChild(i);
            reading.roundNumbers.push_back(ReadInt(row, "Round"));
            reading.rounds.push_back(
                {ReadInt(row, "Score0"), ReadInt(row, "Score1"), ReadInt(row, "Score2")});
        }
    }
    for (int seat = 0; seat < rules::kSeatCount; ++seat)
        reading.totals[static_cast<std::size_t>(seat)] =
            ReadInt(card, "Totals/Total" + std::to_string(seat));
    if (const engine::Element* title = card->Find("Title/Text"))
        if (const auto* label = title->GetComponent<engine::TextLabel>())
            reading.title = label->text;
    const engine::Element* playAgain = card->Find("PlayAgainButton");
    reading.isGameOver = playAgain && playAgain->ActiveInHierarchy();
    return reading;
}
