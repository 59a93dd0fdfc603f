// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// RoundState: the rules' state of a game in play, as one value. Everything a rule
// depends on is here: the round and its dealer, targets and trump, each seat's hand,
// the trick in play, the finished tricks, the trades of this round, the rows of the
// finished rounds and the deal number the shuffles come from.
//
// The game controller owns the record and changes it through the rule steps below,
// one call per step, in the order the game runs them. A step that breaks a rule (a
// card that is not in the hand, a fourth card in a trick) is refused with an error
// line and leaves the record as it was. Seats and views read the record through a
// const reference; a seat's decision reads only its SeatView (MakeSeatView).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "gameplay/rules/seat_view.h"
#include "playing_card_sdk/card.h"

namespace rules {

inline CardValue ValueOf(const Card& card) {
    return {card.GetCardType(), card.GetValue()};
}
// Cards that look like the values, for the rule functions over CardRef lists. They are
// shared look-alikes, to be read and never changed.
std::vector<CardRef> ToCardRefs(std::span<const PlayedCard> played);
std::vector<CardRef> ToCardRefs(std::span<const CardValue> cards);

// One trade as it happened: the taker took `taken` face down from the giver and gave
// `given` back. Only those two seats saw the cards.
struct TradeRecord {
    int takingSeat = -1;
    int givingSeat = -1;
    std::vector<CardValue> taken;
    std::vector<CardValue> given;
    friend bool operator==(const TradeRecord&, const TradeRecord&) = default;
};

struct TrickRecord {
    int leader = -1;
    std::vector<PlayedCard> cards;  // in play order
    int winner = -1;                // -1 while in play
    friend bool operator==(const TrickRecord&, const TrickRecord&) = default;
};

// Where the round stands, in the order the steps come.
enum class RoundPhase : int {
    NotStarted = 0,  // before the first round's deal
    Dealing = 1,     // shuffled and dealing; trump not chosen yet
    TrumpChosen = 2, // trump chosen, the rest being dealt or the trades running
    Playing = 3,     // the first trick began
    RoundOver = 4,   // the tenth trick finished and the round is on the score card
};

struct RoundState {
    std::uint64_t dealNumber = 0;
    int round = 0;  // 1..6; 0 before the first round
    int dealer = -1;
    int trumpSetter = -1;
    CardType trump = CardType::None;
    RoundPhase phase = RoundPhase::NotStarted;
    std::array<int, kSeatCount> targets{};
    std::array<int, kSeatCount> tricksWon{};
    // Hands in the order the seats hold them: hand order (suits Spade..Diamond, each
    // from its highest value down), except cards a seat was handed in a trade and has
    // not sorted in yet (the computer seats choose by position, so the order counts).
    std::array<std::vector<CardValue>, kSeatCount> hands{};
    TrickRecord currentTrick;          // leader -1 when no trick is in play
    std::vector<TrickRecord> tricks;   // finished tricks of this round
    std::vector<TradeRecord> trades;   // this round's trades, in the order they ran
    // Tricks won per seat in each finished round (the score card's rows).
    std::vector<std::array<int, kSeatCount>> rows;
    // Tricks won per seat in the round before this one: the trades settle them.
    std::array<int, kSeatCount> lastRoundWon{};
    std::array<int, kSeatCount> lastRoundTargets{};
    // How many of seat 0's decisions the expert would have made otherwise, per
    // finished round (entry r: round r + 1; -1 where that was not worked out). Not a
    // rule's input: kept with the game so that the game-over count of a continued
    // game covers the rounds played before it was left.
    std::vector<int> differentDecisions;

    friend bool operator==(const RoundState&, const RoundState&) = default;

    // --- Rule steps --------------------------------------------------------------
    void BeginGame(std::uint64_t deal);
    // The next round: its number, dealer, trump setter and targets; hands, tricks and
    // trades empty, trump none. The last round's results move to lastRound*.
    void BeginRound(int roundNumber, int dealerSeat);
    void Deal(int seat, std::span<const CardValue> cards);
    void ChooseTrump(int seat, CardType suit);
    // Moves the cards between the two hands (both end in hand order).
    bool Trade(const TradeRecord& trade);
    // The seat holds the same cards in this order (after a trade that appended cards
    // unsorted). False, and nothing changes, when they are not the same cards.
    bool KeepHandOrder(int seat, std::vector<CardValue> order);
    void BeginTrick(int leader);
    // The seat's card leaves its hand and joins the trick. False (and an error line)
    // when it is not the seat's turn or the card is not in its hand.
    bool Play(int seat, CardValue card);
    // The winner takes the trick; the trick joins the finished ones.
    bool FinishTrick(int winner);
    // The round's tricks won become a row. The trump stays for the round's review; no
    // trump is in force once the round is over (TrumpInForce).
    void FinishRound();

    // --- Reading -----------------------------------------------------------------
    std::array<int, kSeatCount> Totals() const;
    // The trump of the round in play; None before it is chosen and after the round.
    CardType TrumpInForce() const { return phase == RoundPhase::RoundOver ? CardType::None : trump; }
    bool HoldsCard(int seat, CardValue card) const;
    // The seat whose turn it is in the trick in play, -1 when none is.
    int SeatToPlay() const;
    // Every card is in exactly one place: a hand, the trick or a finished trick.
    // Once the deal is complete that makes 30 cards.
    int CardCount() const;
};

// What `seat` may know of the record: nothing of the other hands but what it saw.
SeatView MakeSeatView(const RoundState& state, int seat);
// The view's seat is taking `count` cards from givingSeat and has taken `taken` and
// given back `given` so far (the record books a trade only once it is over): the
// trade joins view.trades, the cards move between the hand and the giver's, and the
// given cards are known to be with the giver.
void AddTradeInProgress(SeatView& view, int givingSeat, int count,
                        const std::vector<CardValue>& taken, const std::vector<CardValue>& given);

// Sorts cards in hand order: suit Spade..Diamond, then value from highest down.
void SortInHandOrder(std::vector<CardValue>& cards);

}  // namespace rules
