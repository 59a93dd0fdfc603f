// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/round_state.h"

#include <algorithm>

#include "engine/core/log.h"
#include "gameplay/rules/round_rotation.h"

using engine::Log;

namespace rules {

namespace {

bool IsSeat(int seat) {
    return seat >= 0 && seat < kSeatCount;
}

std::vector<CardValue>& HandOf(RoundState& state, int seat) {
    return state.hands[static_cast<std::size_t>(seat)];
}

// Removes one card from the hand; false when it was not there.
bool TakeOut(std::vector<CardValue>& hand, CardValue card) {
    // Matches on suit and value together and erases in place, so the rest of the hand keeps its
    // order.
    const auto it = std::find(hand.begin(), hand.end(), card);
    if (it == hand.end()) return false;
    hand.erase(it);
    return true;
}

bool HoldsAll(const std::vector<CardValue>& hand, const std::vector<CardValue>& cards) {
    return std::all_of(cards.begin(), cards.end(), [&](CardValue c) {
        return std::find(hand.begin(), hand.end(), c) != hand.end();
    });
}

}  // namespace

namespace {
// The range runs past the ace because the two sevens of the game deck rank as 15 and 16.
constexpr int kLowestValue = 2;
constexpr int kHighestValue = 16;

// One look-alike card per (suit, value), made once: the rule functions only read
// them, and a seat asks for the trick at every turn.
const CardRef& LookAlike(CardValue c) {
    // Laid out as one block of 15 values per suit. The lookup below works only while kAllSuits
    // lists the suits in the order of their enum numbers 0..3.
    static const auto table = [] {
        std::vector<CardRef> cards;
        for (CardType suit : kAllSuits)
            for (int v = kLowestValue; v <= kHighestValue; ++v) cards.push_back(MakeCard(suit, v));
        return cards;
    }();
    const int suit = static_cast<int>(c.suit);
    // Anything outside the table maps to one shared blank card, so the converted lists keep the
    // length and positions of their input.
    if (suit < 0 || suit > 3 || c.value < kLowestValue || c.value > kHighestValue) {
        static const CardRef kNoCard = MakeCard(CardType::None, 0);
        return kNoCard;
    }
    // Suit 1 with value 7 is entry 1 * 15 + (7 - 2) = 20.
    return table[static_cast<std::size_t>(suit * (kHighestValue - kLowestValue + 1) +
                                          (c.value - kLowestValue))];
}
}  // namespace

std::vector<CardRef> ToCardRefs(std::span<const PlayedCard> played) {
    std::vector<CardRef> out;
    out.reserve(played.size());
    for (const PlayedCard& p : played) out.push_back(LookAlike(p.card));
    return out;
}

std::vector<CardRef> ToCardRefs(std::span<const CardValue> cards) {
    std::vector<CardRef> out;
    out.reserve(cards.size());
    for (const CardValue& c : cards) out.push_back(LookAlike(c));
    return out;
}

void SortInHandOrder(std::vector<CardValue>& cards) {
    std::stable_sort(cards.begin(), cards.end(), [](CardValue a, CardValue b) {
        // Suits go by enum number, so renumbering CardType would change every hand's order, and
        // with it the choices of seats that pick by position.
        if (a.suit != b.suit) return static_cast<int>(a.suit) < static_cast<int>(b.suit);
        return a.value > b.value;
    });
}

// Replaces the whole record, so the score rows, the last round's results and the decision counts
// of an earlier game go too. The phase is NotStarted until BeginRound.
void RoundState::BeginGame(std::uint64_t deal) {
    *this = RoundState{};
    dealNumber = deal;
}

void RoundState::BeginRound(int roundNumber, int dealerSeat) {
    // These two copies must come before tricksWon and targets are overwritten below, or the trades
    // would be settled on the new round's figures. In the first round they copy zeros.
    lastRoundWon = tricksWon;
    lastRoundTargets = targets;
    round = roundNumber;
    dealer = dealerSeat;
    trumpSetter = GetTrumpSetter(dealerSeat);
    targets = GetTargetTrickCounts(dealerSeat);
    tricksWon = {};
    trump = CardType::None;
    for (auto& hand : hands) hand.clear();
    currentTrick = {};
    tricks.clear();
    trades.clear();
    phase = RoundPhase::Dealing;
}

void RoundState::Deal(int seat, std::span<const CardValue> cards) {
    if (!IsSeat(seat)) {
        Log::Error("RoundState::Deal: no seat ", seat);
        return;
    }
    // Cards are added to what the seat already holds, so a hand can be dealt in several batches,
    // before and after trump is chosen. Sorting after each batch keeps it in hand order
    // throughout.
    std::vector<CardValue>& hand = HandOf(*this, seat);
    hand.insert(hand.end(), cards.begin(), cards.end());
    SortInHandOrder(hand);
}

void RoundState::ChooseTrump(int seat, CardType suit) {
    if (seat != trumpSetter)
        Log::Error("RoundState::ChooseTrump: seat ", seat, " chose trump; the setter is seat ",
                   trumpSetter);
    trump = suit;
    phase = RoundPhase::TrumpChosen;
}

// Every check runs before the first card moves, so a refused trade leaves both hands and the trade
// list untouched. Two empty lists count as equal and are booked as a trade of no cards.
bool RoundState::Trade(const TradeRecord& trade) {
    if (!IsSeat(trade.takingSeat) || !IsSeat(trade.givingSeat) ||
        trade.takingSeat == trade.givingSeat || trade.taken.size() != trade.given.size()) {
        Log::Error("RoundState::Trade: not a trade between two seats of equal counts");
        return false;
    }
    std::vector<CardValue>& taker = HandOf(*this, trade.takingSeat);
    std::vector<CardValue>& giver = HandOf(*this, trade.givingSeat);
    // The directions cross: `taken` must lie in the giver's hand and `given` in the taker's.
    if (!HoldsAll(giver, trade.taken) || !HoldsAll(taker, trade.given)) {
        Log::Error("RoundState::Trade: seat ", trade.takingSeat, " and seat ", trade.givingSeat,
                   " traded cards they do not hold");
        return false;
    }
    // Both removals come before either insertion, so an arriving card cannot be mistaken for one
    // that is to leave.
    for (CardValue c : trade.taken) TakeOut(giver, c);
    for (CardValue c : trade.given) TakeOut(taker, c);
    taker.insert(taker.end(), trade.taken.begin(), trade.taken.end());
    giver.insert(giver.end(), trade.given.begin(), trade.given.end());
    SortInHandOrder(taker);
    SortInHandOrder(giver);
    // MakeSeatView works out what each seat knows from this list, so the order of entries matters:
    // a later trade can cancel what an earlier one revealed.
    trades.push_back(trade);
    return true;
}

bool RoundState::KeepHandOrder(int seat, std::vector<CardValue> order) {
    if (!IsSeat(seat)) return false;
    // Sorted copies are compared, so only the arrangement may differ. `order` itself stays
    // unsorted because it becomes the hand.
    std::vector<CardValue> a = order;
    std::vector<CardValue> b = HandOf(*this, seat);
    SortInHandOrder(a);
    SortInHandOrder(b);
    if (a != b) {
        Log::Error("RoundState::KeepHandOrder: seat ", seat, " holds other cards than its record");
        return false;
    }
    HandOf(*this, seat) = std::move(order);
    return true;
}

void RoundState::BeginTrick(int leader) {
    // Clears cards and winner together; the leader set next is what makes SeatToPlay return a seat
    // instead of -1.
    currentTrick = {};
    currentTrick.leader = leader;
    phase = RoundPhase::Playing;
}

// The turn is derived from the leader and the number of cards down, not stored, so it cannot drift
// from the trick. With leader 1 and two cards played, it is two steps on from seat 1.
int RoundState::SeatToPlay() const {
    if (currentTrick.leader < 0 || currentTrick.cards.size() >= kSeatCount) return -1;
    int seat = currentTrick.leader;
    for (std::size_t k = 0; k < currentTrick.cards.size(); ++k) seat = GetNextPlayer(seat);
    return seat;
}

bool RoundState::Play(int seat, CardValue card) {
    if (seat != SeatToPlay()) {
        Log::Error("RoundState::Play: seat ", seat, " played out of turn; seat ", SeatToPlay(),
                   " is to play");
        return false;
    }
    // TakeOut is both the check and the removal. It runs after the turn check, so a card played
    // out of turn stays in the hand.
    if (!TakeOut(HandOf(*this, seat), card)) {
        Log::Error("RoundState::Play: seat ", seat, " played ", ToText(card.suit), ' ', card.value,
                   ", a card it does not hold");
        return false;
    }
    currentTrick.cards.push_back({seat, card});
    return true;
}

bool RoundState::FinishTrick(int winner) {
    // The winner is decided by the caller; only its range and the full three cards are checked
    // here.
    if (currentTrick.cards.size() != kSeatCount || !IsSeat(winner)) {
        Log::Error("RoundState::FinishTrick: a trick of ", currentTrick.cards.size(),
                   " cards cannot be won by seat ", winner);
        return false;
    }
    currentTrick.winner = winner;
    ++tricksWon[static_cast<std::size_t>(winner)];
    tricks.push_back(std::move(currentTrick));
    // A moved-from record still carries its old leader, so it is reset to show that no trick is in
    // play.
    currentTrick = {};
    return true;
}

// tricksWon is copied, not cleared: BeginRound still needs it for lastRoundWon. Totals counts the
// round from here on, so a second call would count it twice.
void RoundState::FinishRound() {
    rows.push_back(tricksWon);
    phase = RoundPhase::RoundOver;
}

std::array<int, kSeatCount> RoundState::Totals() const {
    std::array<int, kSeatCount> totals{};
    for (const auto& row : rows)
        for (std::size_t s = 0; s < totals.size(); ++s) totals[s] += row[s];
    return totals;
}

bool RoundState::HoldsCard(int seat, CardValue card) const {
    if (!IsSeat(seat)) return false;
    const auto& hand = hands[static_cast<std::size_t>(seat)];
    return std::find(hand.begin(), hand.end(), card) != hand.end();
}

// Traded cards are not added from the trade records, since they already lie in a hand. After four
// finished tricks and one card led, this is 12 + 1 + 17 = 30.
int RoundState::CardCount() const {
    std::size_t n = currentTrick.cards.size();
    for (const auto& hand : hands) n += hand.size();
    for (const auto& trick : tricks) n += trick.cards.size();
    return static_cast<int>(n);
}

}  // namespace rules
