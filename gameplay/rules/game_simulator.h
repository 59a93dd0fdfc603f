// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole game over value cards, without scenes or clocks: six rounds with the dealer
// rotation and the targets 5, 3, 2, trump chosen by the seat that must take five after
// its first five cards, the rest dealt in seat order, the trades between rounds and
// ten tricks. It plays the game the scenes play: the same deal from the same deck
// order and the same trade positions gives the same tricks (a test replays the scene's
// games through it). Seats are the computer seats of the game ("normal") or the
// expert player. Nothing here writes to the log.
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/value_cards.h"

namespace sim {

using Seats = std::array<int, rules::kSeatCount>;

enum class SeatKind { Normal, Expert };

// Where a game's chance comes from: each round's deck order and the trade positions of
// the computer seats.
class DealSource {
  public:
    virtual ~DealSource() = default;
    // The round deck of round roundIndex (0-based), dealt from the front.
    virtual std::array<vcards::Card, vcards::kDeckSize> RoundDeck(int roundIndex) = 0;
    // `count` distinct positions below `pool`, in draw order.
    virtual std::vector<int> TradePositions(int count, int pool) = 0;
};

// The deck manager's way with a seed: one deck list shuffled anew each round, the
// trade positions drawn as DrawTradePositions draws them, from a stream of their own.
class SeededDeals : public DealSource {
  public:
    explicit SeededDeals(std::uint64_t dealNumber);
    std::array<vcards::Card, vcards::kDeckSize> RoundDeck(int roundIndex) override;
    std::vector<int> TradePositions(int count, int pool) override;

  private:
    std::array<vcards::Card, vcards::kDeckSize> deck_;
    std::mt19937 shuffle_;
    std::mt19937 trades_;
};

struct TradeRecord {
    int taker = -1;
    int giver = -1;
    std::vector<vcards::Card> taken;  // from the giver, in the order taken
    std::vector<vcards::Card> given;  // back to the giver
};

struct TrickRecord {
    int leader = -1;
    std::array<vcards::Card, rules::kSeatCount> cards{};  // in play order
    int winner = -1;
};

struct RoundRecord {
    int dealer = -1;
    int trumpSetter = -1;
    int trump = vcards::kNoSuit;
    Seats targets{};
    std::array<vcards::CardList, rules::kSeatCount> dealt{};  // before the trades
    std::vector<TradeRecord> trades;
    std::array<vcards::CardList, rules::kSeatCount> played{};  // as play began
    std::vector<TrickRecord> tricks;
    Seats won{};
};

struct GameRecord {
    std::vector<RoundRecord> rounds;
    Seats totals{};
    // GetGameWinner's answer: the first seat with the top total, -1 for a top shared
    // with the human seat (a draw).
    int winner = 0;
    bool SoleWinner(int seat) const;
};

// The table as the game stands: the finished rounds' figures, the round so far and
// every hand (hands[s] as seat s holds its list).
struct TableState {
    int roundIndex = 0;  // 0-based
    std::uint64_t dealNumber = 0;
    Seats totals{};
    Seats previousWon{};
    Seats previousTargets{};
    const RoundRecord* round = nullptr;  // tricks so far, trades so far, roles
    std::array<vcards::CardList, rules::kSeatCount> hands{};
    vcards::TrickCards trick;  // the trick in play
    Seats won{};
    int trump = vcards::kNoSuit;
};

// What `seat` may know of the table: its own hand, the tricks, the trades it took part
// in (a seat outside a trade sees only who traded and how many cards), the public
// figures. Nothing of another hand but its size.
rules::SeatView SeatViewOf(const TableState& table, int seat);

// Which decision an expert seat is about to make.
struct DecisionPoint {
    enum class Kind { Trump, Take, Give, Card } kind = Kind::Card;
    int givingSeat = -1;    // trades
    int exchangesLeft = 0;  // trades
};

// Called before each expert decision with the seat's view and the true table, so tests
// and benchmarks can hold the decision against the truth or replay it.
using DecisionProbe = std::function<void(const rules::SeatView& view, const TableState& truth,
                                         const DecisionPoint& point)>;

struct GameSetup {
    std::array<SeatKind, rules::kSeatCount> seats{SeatKind::Normal, SeatKind::Normal,
                                                  SeatKind::Normal};
    std::uint64_t dealNumber = 0;
    expert::ExpertOptions expert;
    // An expert taker picks its face-down cards blind (the human's slots are shuffled,
    // so a hint cannot read anything from a slot); otherwise it picks by position in
    // the giver's hand, as a computer seat reads the giver's list.
    bool blindTakes = false;
    DecisionProbe probe;
};

GameRecord PlayGame(const GameSetup& setup, DealSource& deals);

}  // namespace sim
