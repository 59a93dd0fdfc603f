// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The round review: a finished round as a person checks it afterwards. Every hand as
// it was after the trades (each card a seat played came from it), the trump and who
// chose it, the trades, and every trick with its leader, its three cards and its
// winner. Built from the round record; texts for the review panel.
#include <string>
#include <vector>

#include "gameplay/rules/round_state.h"

namespace rules {

struct RoundReview {
    int round = 0;
    std::uint64_t dealNumber = 0;
    CardType trump = CardType::None;
    int trumpSetter = -1;
    std::array<std::vector<CardValue>, kSeatCount> handsAfterTrades{};
    std::vector<TradeRecord> trades;
    std::vector<TrickRecord> tricks;
};

// The review of the record's round; its tricks are those finished so far.
RoundReview MakeRoundReview(const RoundState& state);

// What a card's face shows of its value: "8" ... "10", "J", "Q", "K", "A"; the two
// sevens show "7" whatever they rank.
std::string ValueText(int value);
// "A♠", "10♥", "7♥" (the sevens show as sevens, whatever they rank).
std::string CardText(CardValue card);
std::string CardsText(const std::vector<CardValue>& cards);

}  // namespace rules
