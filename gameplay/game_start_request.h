// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the next game scene starts: a new game on a fresh deal, a deal chosen by its
// number, or the saved game continued. The lobby (or the headless driver) leaves a
// request before it loads the game scene; the game controller takes it when the
// scene starts, so a request is used once.
#include <cstdint>

namespace game {

struct GameStartRequest {
    enum class Kind { NewGame, Deal, Continue };
    Kind kind = Kind::NewGame;
    std::uint64_t dealNumber = 0;  // for Kind::Deal
};

void RequestGameStart(GameStartRequest request);
// The request left last, or a new game when none was; the slot is empty afterwards.
GameStartRequest TakeGameStartRequest();

}  // namespace game
