// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table's always-on checks, where seat indexes and cards enter the round's flow.
// A broken rule writes an error line that names it and runs the failure handler
// (engine/core/check.h); each returns whether the rule held, so the caller can decide
// how to go on.
#include <cstddef>
#include <span>
#include <string_view>

#include "playing_card_sdk/card.h"
#include "playing_card_sdk/card_entry.h"

namespace rules {

// `seat` is a place at a table of `seatCount`; `who` names the caller in the line.
bool CheckSeatIndex(int seat, std::size_t seatCount, std::string_view who);

// `cardIndex` is a card of seat `seat`'s hand of `handSize` cards.
bool CheckCardIndex(int cardIndex, std::size_t handSize, int seat, std::string_view who);

// `card` arrives from seat `seat`, whose `hand` still holds it: it must be one of the
// hand's cards and one the seat may play on `trick` under `trump`.
bool CheckPlayable(std::span<const CardEntry> hand, const CardEntry& card,
                   std::span<const CardRef> trick, CardType trump, int seat);

}  // namespace rules
