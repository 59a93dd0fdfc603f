// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Could the seat have decided better before play? The trump choice and each card
// given back in a trade, looked at again from the view the seat decided from: the
// expert's own choice, when it would have taken more tricks on average over its
// sampled deals, and by how much. The card plays are looked at from the round record
// (card_play_review.h); ReviewRound puts both together for a finished round.
//
// A card taken face down in a trade is not reviewed: the slots lie shuffled, so from
// what the seat could see every face-down card was as good a pick as another.
#include <optional>
#include <vector>

#include "gameplay/rules/card_play_review.h"
#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/seat_view.h"

namespace expert {

// The trump chosen with the five cards of view.hand.
struct TrumpChoiceMade {
    rules::SeatView view;
    CardType suit = CardType::None;
};

// A card given back to givingSeat, with exchangesLeft exchanges of that trade not
// finished (this one included); view as DecideGive takes it.
struct GiveMade {
    rules::SeatView view;
    int givingSeat = -1;
    int exchangesLeft = 0;
    rules::CardValue card;
};

// What the seat decided in one round before play, in the order it decided.
struct RoundDecisions {
    std::optional<TrumpChoiceMade> trump;
    std::vector<GiveMade> gives;
};

struct TrumpVerdict {
    CardType chosen = CardType::None;
    std::optional<CardType> better;  // the expert's suit, when it is better
    double moreTricks = 0;
};

struct GiveVerdict {
    int givingSeat = -1;
    rules::CardValue given;
    std::optional<rules::CardValue> better;  // the expert's card, when it is better
    double moreTricks = 0;
};

// The options the human seat's decisions are weighed with, the hint's as well: the
// computer seat the human gives to sorts the card into its hand.
ExpertOptions HumanSeatOptions();

TrumpVerdict ReviewTrump(const TrumpChoiceMade& made, const ExpertOptions& options = HumanSeatOptions());
GiveVerdict ReviewGive(const GiveMade& made, const ExpertOptions& options = HumanSeatOptions());

// Everything the expert would have done otherwise in one round.
struct RoundVerdicts {
    std::vector<CardPlayVerdict> cards;
    std::optional<TrumpVerdict> trump;
    std::vector<GiveVerdict> gives;
    // The decisions the expert would have made differently.
    int Differences() const;
};

// The decisions before play alone (verdicts without cards).
RoundVerdicts ReviewBeforePlay(const RoundDecisions& decisions, const ExpertOptions& options = HumanSeatOptions());

// The finished (or partly played) round `record`, the seat's decisions before play
// as they were seen (none for a round continued after them).
RoundVerdicts ReviewRound(const rules::RoundState& record, int seat, const RoundDecisions& decisions,
                          const ExpertOptions& options = HumanSeatOptions());

}  // namespace expert
