// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The expert computer player: pure decisions over one seat's view. For each decision
// it deals the cards it cannot see many times over, in ways that agree with what the
// seat knows (ReadKnowledge, SampleHands), plays every choice out to the end of the
// round on each deal (the computer seats by their rules, itself by a fast
// card-counting rule), values each outcome for winning the game (RoundValue) and
// takes the choice with the best mean.
//
// It reads nothing but the view: the same view and options give the same decision,
// whatever the hidden hands hold. The random stream comes from the deal number, the
// seat, the point of the round and options.seed, so a decision is reproducible. The
// sampled deals may run on several threads; each deal has its own stream and the
// means are summed in deal order, so the thread count never changes the result.
#include <cstdint>
#include <functional>
#include <vector>

#include "gameplay/rules/seat_view.h"

namespace expert {

struct ExpertOptions {
    int samples = 64;  // sampled deals per card decision
    // Trump and trades come a few times a round and decide much of a game: more deals.
    int tradeAndTrumpSamples = 256;
    int threads = 0;         // 0: one per core (a thread per 8 deals at most)
    std::uint64_t seed = 0;  // mixed into the stream with the deal number
    // A card this seat gives in a trade stands at the end of the other seat's list
    // (the human seat's trade); false: the other seat sorts it in.
    bool givenCardsAppended = true;
    // Called after every sampled deal by the thread that sampled it (work nobody waits
    // for paces itself with it: engine/core/background_pace.h). Never changes a decision.
    std::function<void()> afterEachDeal;
};

// What each choice is worth over the sampled deals, for hints and reviews.
struct Evaluation {
    std::vector<double> meanValue;   // the value for winning the game, 0..1
    std::vector<double> meanTricks;  // tricks this seat takes this round
    int best = -1;                   // index of the best mean value (the first on a tie)
};

// --- Card play --------------------------------------------------------------------
// On this seat's turn (view.currentTrick holds the cards already down). view.hand
// must be the seat's list in the order the seat holds it: the legal-play walk stops
// at the first run of the led suit, so a card appended out of order after a trade may
// not be playable yet. Choices are the legal cards in that order; the chosen card is one of them. With a single legal
// card nothing is sampled (the evaluation is empty); with an empty hand there is no
// choice at all (choices empty, card the default value).
struct CardDecision {
    std::vector<rules::CardValue> choices;
    Evaluation evaluation;
    rules::CardValue card;
};
CardDecision DecideCard(const rules::SeatView& view, const ExpertOptions& options = {});
inline rules::CardValue ChooseCard(const rules::SeatView& view, const ExpertOptions& options = {}) {
    return DecideCard(view, options).card;
}

// --- Trump ------------------------------------------------------------------------
// After this seat's first five cards (view.hand holds them). Choices: the four suits.
struct TrumpDecision {
    Evaluation evaluation;  // indexed by suit, Spade to Diamond
    CardType suit = CardType::None;
};
TrumpDecision DecideTrump(const rules::SeatView& view, const ExpertOptions& options = {});

// --- Trading ----------------------------------------------------------------------
// This seat takes cards from givingSeat and gives as many back; exchangesLeft counts
// the exchanges not finished yet, the current one included. view.trades holds what
// moved so far (the current trade's cards too) and view.hand this seat's hand now.
//
// A card that moved in the current trade takes no further part in it: it is neither
// taken back nor given back.
//
// Taking: the n-th of the giving seat's cards still open to taking, counted in the
// order that seat holds them (hand order; the cards given to it in this trade, which
// it holds at the end of its list, do not count).
struct TakeDecision {
    Evaluation evaluation;  // indexed by that n
    int position = -1;
};
TakeDecision DecideTake(const rules::SeatView& view, int givingSeat, int exchangesLeft,
                        const ExpertOptions& options = {});

// Giving back: one of view.hand that did not come in this trade.
struct GiveDecision {
    std::vector<rules::CardValue> choices;
    Evaluation evaluation;  // indexed like choices
    rules::CardValue card;
};
GiveDecision DecideGive(const rules::SeatView& view, int givingSeat, int exchangesLeft,
                        const ExpertOptions& options = {});

}  // namespace expert
