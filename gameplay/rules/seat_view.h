// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one seat may know of a round, as a plain value: its own hand, every card
// played so far, the suits each seat has shown it lacks, what it saw in this round's
// trades, and the table's public figures. Nothing of another seat's hand is in it
// unless this seat saw that card (a card it gave away in a trade, say).
//
// Decisions that must not peek (the computer players, hints) take a SeatView and
// nothing else; the round record builds one per seat.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "playing_card_sdk/card.h"
#include "gameplay/rules/trick_rules.h"

namespace rules {

// A card as a value. In the game deck every (suit, value) pair names one card, so a
// value is enough to tell two cards apart: the sevens of spades and hearts carry
// their ranking values (15 and 16).
struct CardValue {
    CardType suit = CardType::None;
    int value = 0;
    friend bool operator==(const CardValue&, const CardValue&) = default;
};

// One card on the table: who played it and what it was.
struct PlayedCard {
    int seat = -1;
    CardValue card;
    friend bool operator==(const PlayedCard&, const PlayedCard&) = default;
};

// A trick in play order. `winner` is -1 while the trick is in play.
struct TrickView {
    int leader = -1;
    std::vector<PlayedCard> cards;
    int winner = -1;
};

// One exchange of this round's trading as this seat saw it. The taker and the giver
// know the cards that moved between them; a seat outside the trade knows only who
// traded with whom and how many cards moved (both card lists empty).
struct TradeView {
    int takingSeat = -1;
    int givingSeat = -1;
    int cardCount = 0;
    std::vector<CardValue> taken;  // from the giver to the taker
    std::vector<CardValue> given;  // from the taker back to the giver
};

struct SeatView {
    int seat = -1;
    int round = 0;   // 1..6
    int dealer = -1;
    std::uint64_t dealNumber = 0;
    CardType trump = CardType::None;
    int trumpSetter = -1;  // the seat that chose trump this round
    std::array<int, kSeatCount> targets{};
    std::array<int, kSeatCount> tricksWon{};
    std::array<int, kSeatCount> handSizes{};
    // Games totals so far (tricks won over the finished rounds).
    std::array<int, kSeatCount> totals{};
    // The last round's tricks and targets (zeros in the first round): they decide this
    // round's trades, which a seat must foresee when it chooses trump.
    std::array<int, kSeatCount> previousTricksWon{};
    std::array<int, kSeatCount> previousTargets{};

    std::vector<CardValue> hand;      // this seat's own cards, in hand order
    std::vector<TrickView> tricks;    // finished tricks of this round, in order
    TrickView currentTrick;           // the trick in play (winner -1)
    std::vector<TradeView> trades;    // this round's trades, in the order they ran

    // voids[s][suit]: seat s has shown it holds no card of that suit (it did not
    // follow it, or did not trump when it could not follow).
    std::array<std::array<bool, 4>, kSeatCount> voids{};
    // Cards this seat knows another seat holds now (given to it in a trade and not
    // played since). knownHeld[seat] is always empty.
    std::array<std::vector<CardValue>, kSeatCount> knownHeld{};
};

}  // namespace rules
