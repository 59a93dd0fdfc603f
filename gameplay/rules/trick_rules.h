// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who wins a trick and who plays next.
#include <span>

#include "playing_card_sdk/card.h"

namespace rules {

// The table's shape: every other seat count, hand size and trick count derives from these.
inline constexpr int kSeatCount = 3;
inline constexpr int kMaxTrickCount = 10;  // tricks per round, so also cards per hand
// The cards the trump setter holds when choosing trump; the rest follow the choice.
inline constexpr int kTrumpSetterFirstDeal = 5;

// The seat after playerIndex: the last seat is followed by 0, any other seat s by s + 1.
constexpr int GetNextPlayer(int playerIndex) {
    return playerIndex == kSeatCount - 1 ? 0 : playerIndex + 1;
}

// The winner's position in playedCards (in play order, position 0 is the led card).
// A re-valued seven (Value above 14) beats everything: the highest such value wins.
// Otherwise the highest trump wins, else the highest card of the led suit; cards of
// a third suit never win, and on equal values the earlier card stays the winner.
// An empty trick has no winner: -1.
int GetWinnerIndex(std::span<const CardRef> playedCards, CardType trump);

}  // namespace rules
