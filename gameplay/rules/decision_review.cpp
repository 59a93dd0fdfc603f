// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/decision_review.h"

#include <algorithm>

#include "gameplay/rules/expert_advice.h"

namespace expert {

// With givenCardsAppended off, SampleHands leaves cards given in trades among the rest of a
// sampled hand instead of putting them at its end.
ExpertOptions HumanSeatOptions() {
    ExpertOptions options;
    options.givenCardsAppended = false;
    return options;
}

// Runs the trump decision again from the stored view and compares the mean tricks of the two
// suits. The verdict names a better suit just when FindBetterChoice finds a gap above its margin.
TrumpVerdict ReviewTrump(const TrumpChoiceMade& made, const ExpertOptions& options) {
    TrumpVerdict verdict;
    verdict.chosen = made.suit;
    // None has no place in the evaluation, so there is nothing to compare.
    if (made.suit == CardType::None) return verdict;
    // The evaluation is indexed by suit, Spade to Diamond.
    const TrumpDecision decision = DecideTrump(made.view, options);
    if (const auto better = FindBetterChoice(decision.evaluation, static_cast<int>(made.suit))) {
        verdict.better = static_cast<CardType>(better->choice);
        verdict.moreTricks = better->moreTricks;
    }
    return verdict;
}

// Works like ReviewTrump, except that the choices are a list of cards: the position of the given
// card in that list is its index into the evaluation, and the better index is turned back into a
// card the same way.
GiveVerdict ReviewGive(const GiveMade& made, const ExpertOptions& options) {
    GiveVerdict verdict;
    verdict.givingSeat = made.givingSeat;
    verdict.given = made.card;
    const GiveDecision decision = DecideGive(made.view, made.givingSeat, made.exchangesLeft, options);
    const auto at = std::find(decision.choices.begin(), decision.choices.end(), made.card);
    // Without a position there is no mean to compare, so the verdict keeps just the seat and the
    // card.
    if (at == decision.choices.end()) return verdict;
    if (const auto better = FindBetterChoice(decision.evaluation,
                                             static_cast<int>(at - decision.choices.begin()))) {
        verdict.better = decision.choices[static_cast<std::size_t>(better->choice)];
        verdict.moreTricks = better->moreTricks;
    }
    return verdict;
}

int RoundVerdicts::Differences() const {
    // Two optionals: trump may not have been reviewed at all, or reviewed with nothing better
    // found.
    int n = trump && trump->better ? 1 : 0;
    for (const CardPlayVerdict& v : cards) n += v.better ? 1 : 0;
    for (const GiveVerdict& v : gives) n += v.better ? 1 : 0;
    return n;
}

RoundVerdicts ReviewBeforePlay(const RoundDecisions& decisions, const ExpertOptions& options) {
    RoundVerdicts verdicts;
    if (decisions.trump) verdicts.trump = ReviewTrump(*decisions.trump, options);
    for (const GiveMade& give : decisions.gives) verdicts.gives.push_back(ReviewGive(give, options));
    return verdicts;
}

// The same options go to both halves, so the trump, the gives and the card plays are weighed
// alike. With empty decisions the result holds card verdicts alone.
RoundVerdicts ReviewRound(const rules::RoundState& record, int seat, const RoundDecisions& decisions,
                          const ExpertOptions& options) {
    RoundVerdicts verdicts = ReviewBeforePlay(decisions, options);
    verdicts.cards = ReviewCardPlay(record, seat, options);
    return verdicts;
}

}  // namespace expert
