// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/game_start_request.h"

#include <optional>

namespace game {

namespace {
// One slot for the whole process: scenes are loaded one at a time on the main thread.
std::optional<GameStartRequest> g_request;
}  // namespace

void RequestGameStart(GameStartRequest request) {
    g_request = request;
}

GameStartRequest TakeGameStartRequest() {
    const GameStartRequest request = g_request.value_or(GameStartRequest{});
    g_request.reset();
    return request;
}

}  // namespace game
