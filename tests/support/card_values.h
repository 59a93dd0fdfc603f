// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing card values in rule tests: S(14) is the ace of spades, H(16) the re-valued
// seven of hearts; Sorted puts cards in hand order.
#include <vector>

#include "gameplay/rules/round_state.h"
#include "gameplay/rules/seat_view.h"

namespace testvalues {

constexpr rules::CardValue S(int v) { return {CardType::Spade, v}; }
constexpr rules::CardValue H(int v) { return {CardType::Heart, v}; }
constexpr rules::CardValue C(int v) { return {CardType::Club, v}; }
constexpr rules::CardValue D(int v) { return {CardType::Diamond, v}; }

// The cards in hand order, to compare hands whatever order they were kept in.
inline std::vector<rules::CardValue> Sorted(std::vector<rules::CardValue> cards) {
    rules::SortInHandOrder(cards);
    return cards;
}

}  // namespace testvalues
