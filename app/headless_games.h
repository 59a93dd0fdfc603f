// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole games without a window: the human seat on autopilot, played through touches,
// on the virtual clock.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace engine {
class Engine;
}

namespace app {

// Plays `games` games of "GameScene", each a fresh load of the scene, with the
// autopilot at seat 0; with `seed` every run of the same seed plays the same games.
// The store lives in `dataDir` (in memory when empty), so statistics and XP are
// booked as after real games. Writes one block per game and the totals to `out`.
// With continueSaved, the first game continues the game saved in the store, when
// there is one. Returns 0, or 1 when a game did not reach its end.
//
// `seats` says who plays seat 0 and at which level the computer seats play. With
// seats.duplicate every deal is played twice, the second time with a normal computer
// seat 0, and the paired difference of seat 0's wins is written with its 95% interval.
struct HeadlessSeats {
    SeatZeroPlayer you = SeatZeroPlayer::Autopilot;
    std::optional<OpponentLevel> opponents;  // unset: the stored setting
    bool duplicate = false;
};
int RunHeadlessGames(int games, std::optional<uint64_t> seed, std::ostream& out,
                     const std::string& dataDir, bool continueSaved = false,
                     const HeadlessSeats& seats = {});

// Seat 0's wins of two passes over the same deals, paired deal by deal.
struct PairedWins {
    int deals = 0;
    double firstRate = 0, secondRate = 0;
    double difference = 0;      // firstRate - secondRate
    double halfInterval95 = 0;  // the difference is within +- this at 95%
};
// `first[k]` and `second[k]` are 1 when seat 0 won deal k (the shorter list decides).
PairedWins PairWins(const std::vector<int>& first, const std::vector<int>& second);

// Which deals the games play: game k plays firstDeal + k - 1 when it is set (a fresh
// deal number otherwise); with continueSaved the first game continues the saved one.
struct HeadlessDeals {
    std::optional<uint64_t> firstDeal;
    bool continueSaved = false;
};

// The games themselves, on an engine where "GameScene" is registered. A game that
// stalls (the log has the line) or runs out of time ends the run: 1.
// With `wins`, each finished game adds 1 (seat 0 won it) or 0.
int PlayHeadlessGames(engine::Engine& engine, int games, std::ostream& out,
                      const HeadlessDeals& deals = {}, std::vector<int>* wins = nullptr);

}  // namespace app
