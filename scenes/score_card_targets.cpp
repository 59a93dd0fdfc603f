// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/score_card_targets.h"

#include <algorithm>
#include <string>

#include "gameplay/rules/round_rotation.h"
#include "scenes/service_layout.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;
namespace game_names = gamescene::names;

using engine::Element;
namespace layout = services_layout;

namespace {
// Keeps the score card annotated by polling it on every Update rather than being told of changes.
// Update walks the live rows, asks the rules for each round's targets and adds a label wherever a
// seat's score has none yet; once the play-again button shows, it compares the totals and puts a
// star beside the best. The elements it creates are its only memory of finished work, since a name
// that is found is skipped.
constexpr engine::Color kTargetColor{0.35f, 0.35f, 0.4f, 1};
constexpr float kTargetOffset = 62;  // right of the figure's centre

// Gives -1 for a missing element, label or number, so such a total loses to one of 0 or more.
int TotalOf(const Element* total) {
    const auto* label = total ? total->GetComponent<engine::TextLabel>() : nullptr;
    if (!label || label->Text().empty()) return -1;
    try {
        return std::stoi(label->Text());
    } catch (...) {
        return -1;  // a total that is no number is not marked
    }
}
}  // namespace

void ScoreCardTargets::Update() {
    if (!rows) return;
    int round = 0;
    for (int i = 0; i < rows->ChildCount(); ++i) {
        Element& row = *rows->GetChild(i);
        if (!row.ActiveSelf() || row.IsDestroyPending()) continue;
        // round advances only for rows that pass the check above, so with the first child hidden
        // the second one gets round 0.
        const rules::RoundRoles roles = rules::GetRoundRoles(round++);
        for (int seat = 0; seat < rules::kSeatCount; ++seat) {
            const std::string name = game_paths::RowTargetName(seat);
            if (row.Find(name)) continue;
            const Element* score = row.Find(game_paths::RowScoreName(seat));
            if (!score) continue;
            const engine::Vec2 at = score->AnchoredPosition() + engine::Vec2{kTargetOffset, 0};
            layout::AddLabel(row, name, "/ " + std::to_string(roles.targets[static_cast<size_t>(seat)]), at,
                             {70, score->Size().y}, 24, kTargetColor);
        }
    }
    if (!totals || !playAgain || !playAgain->ActiveInHierarchy()) return;
    int best = -1;
    for (int seat = 0; seat < rules::kSeatCount; ++seat) best = std::max(best, TotalOf(totals->Find(scenepaths::Numbered(game_names::kTotal, seat))));
    // Ties all win: totals of 12, 9 and 12 give best 12 and stars for seats 0 and 2.
    for (int seat = 0; seat < rules::kSeatCount; ++seat) {
        const std::string name = scenepaths::Numbered(game_names::kWinnerMark, seat);
        const Element* total = totals->Find(scenepaths::Numbered(game_names::kTotal, seat));
        if (!total || totals->Find(name) || best < 0 || TotalOf(total) != best) continue;
        layout::AddImage(layout::Place(*totals, name, total->AnchoredPosition() + engine::Vec2{70, 0}, {44, 44}), "star");
    }
}

ScoreCardTargets& AddScoreCardTargets(Element& root) {
    auto& targets = root.CreateChild(game_names::kScoreCardTargets).AddComponent<ScoreCardTargets>();
    targets.rows = root.Find(game_paths::kScoreCardRows);
    targets.totals = root.Find(game_paths::kScoreCardTotals);
    targets.playAgain = root.Find(game_paths::kPlayAgainButton);
    return targets;
}
