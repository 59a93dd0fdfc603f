// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole games without a window: the human seat on autopilot, played through touches,
// on the virtual clock.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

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
int RunHeadlessGames(int games, std::optional<uint64_t> seed, std::ostream& out,
                     const std::string& dataDir, bool continueSaved = false);

// Which deals the games play: game k plays firstDeal + k - 1 when it is set (a fresh
// deal number otherwise); with continueSaved the first game continues the saved one.
struct HeadlessDeals {
    std::optional<uint64_t> firstDeal;
    bool continueSaved = false;
};

// The games themselves, on an engine where "GameScene" is registered. A game that
// stalls (the log has the line) or runs out of time ends the run: 1.
int PlayHeadlessGames(engine::Engine& engine, int games, std::ostream& out,
                      const HeadlessDeals& deals = {});

}  // namespace app
