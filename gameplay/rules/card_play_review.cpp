// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/card_play_review.h"

#include <algorithm>

#include "gameplay/rules/expert_advice.h"
#include "gameplay/rules/round_review.h"

namespace expert {

// Replays the round instead of undoing it: the record is copied, the hands go back to their state
// after the trades, and the cards of the tricks up to this point are taken out again.
// ReviewCardPlay calls this for each trick and makes the seat's view from the result, so the
// expert does not judge with cards that fell later. An index outside the tricks gives nothing,
// like a trick the seat did not play in.
std::optional<rules::RoundState> BeforeCard(const rules::RoundState& record, int trickIndex, int seat) {
    const std::vector<rules::TrickRecord>& tricks = record.tricks;
    if (trickIndex < 0 || trickIndex >= static_cast<int>(tricks.size())) return std::nullopt;
    const rules::TrickRecord& trick = tricks[static_cast<std::size_t>(trickIndex)];
    const auto mine = std::find_if(trick.cards.begin(), trick.cards.end(),
                                   [seat](const rules::PlayedCard& p) { return p.seat == seat; });
    if (mine == trick.cards.end()) return std::nullopt;

    // A field not overwritten below keeps its value from the record.
    rules::RoundState state = record;
    state.phase = rules::RoundPhase::Playing;
    // Worked out from the whole record, since state loses its later tricks on the next line.
    state.hands = rules::MakeRoundReview(record).handsAfterTrades;
    // The end is exclusive: trickIndex 2 keeps tricks 0 and 1. The iterators come from record, not
    // from the vector being assigned.
    state.tricks.assign(tricks.begin(), tricks.begin() + trickIndex);
    state.tricksWon = {};
    auto play = [&state](const rules::PlayedCard& p) {
        std::erase(state.hands[static_cast<std::size_t>(p.seat)], p.card);
    };
    for (const rules::TrickRecord& t : state.tricks) {
        for (const rules::PlayedCard& p : t.cards) play(p);
        // A negative winner is no seat and must not be used as an index.
        if (t.winner >= 0) ++state.tricksWon[static_cast<std::size_t>(t.winner)];
    }
    // The range stops before mine: a seat playing third sees two cards, the leader an empty trick.
    state.currentTrick = {trick.leader, {trick.cards.begin(), mine}, -1};
    for (const rules::PlayedCard& p : state.currentTrick.cards) play(p);
    return state;
}

std::vector<CardPlayVerdict> ReviewCardPlay(const rules::RoundState& record, int seat,
                                            const ExpertOptions& options) {
    std::vector<CardPlayVerdict> verdicts;
    for (int k = 0; k < static_cast<int>(record.tricks.size()); ++k) {
        const std::optional<rules::RoundState> before = BeforeCard(record, k, seat);
        // Skipped tricks leave no entry, so a position in verdicts can differ from the trick's
        // index; verdict.trick holds the real one.
        if (!before) continue;
        const auto& cards = record.tricks[static_cast<std::size_t>(k)].cards;
        // Cannot come back as end(): BeforeCard found this seat's card in the same trick.
        const auto mine = std::find_if(cards.begin(), cards.end(),
                                       [seat](const rules::PlayedCard& p) { return p.seat == seat; });
        CardPlayVerdict verdict;
        verdict.trick = k;
        verdict.played = mine->card;
        const CardDecision decision = DecideCard(rules::MakeSeatView(*before, seat), options);
        const auto made = std::find(decision.choices.begin(), decision.choices.end(), mine->card);
        // A played card missing from the expert's choices has no evaluation to compare, so its
        // verdict stays without a better card.
        if (made != decision.choices.end()) {
            const auto better = FindBetterChoice(decision.evaluation,
                                                 static_cast<int>(made - decision.choices.begin()));
            if (better) {
                verdict.better = decision.choices[static_cast<std::size_t>(better->choice)];
                verdict.moreTricks = better->moreTricks;
            }
        }
        verdicts.push_back(verdict);
    }
    return verdicts;
}

}  // namespace expert
