// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table's captions in words, in the reader's language: why a touch was refused,
// who takes how many cards from whom, what the person does next in a trade, and why
// the person trades or chooses trump. Seat 0 is the person ("you"); the other seats
// are named.
#include <array>
#include <string>

#include "gameplay/touch_refusal.h"
#include "gameplay/rules/trick_rules.h"

using SeatNames = std::array<std::string, rules::kSeatCount>;

// Empty for an accepted touch and for one refused without a word.
std::string RefusalText(const game::TouchAnswer& answer, const SeatNames& names);
// "Victor takes 2 cards from you", "Victor takes 1 card from Nate".
std::string TradeCaptionText(int takingSeat, int givingSeat, int cardCount, const SeatNames& names);
// The person's next touch in a trade with seat `otherSeat`.
std::string TradeStepText(bool taking, int otherSeat, const SeatNames& names);
// "You took 3 more tricks than your target: take 3 cards from Nate, who fell 3 short".
std::string TradeReasonText(int tricksAbove, int cardCount, int givingSeat, const SeatNames& names);
// "You must take 5 tricks this round: choose trump from your first five cards".
std::string TrumpReasonText(int target);
