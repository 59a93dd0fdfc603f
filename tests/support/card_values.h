// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing card values in rule tests: S(14) is the ace of spades, H(16) the re-valued
// seven of hearts.
#include "gameplay/rules/seat_view.h"

namespace testvalues {

constexpr rules::CardValue S(int v) { return {CardType::Spade, v}; }
constexpr rules::CardValue H(int v) { return {CardType::Heart, v}; }
constexpr rules::CardValue C(int v) { return {CardType::Club, v}; }
constexpr rules::CardValue D(int v) { return {CardType::Diamond, v}; }

}  // namespace testvalues
