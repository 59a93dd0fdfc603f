// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a game starts from the lobby besides PLAY: "Continue game" (shown when a saved
// game reads) and "Play a deal by number". Starting anything but the saved game
// discards it, after asking.
//
// Elements under Lobby: ContinueButton; NewGamePanel (Message, NewGameButton,
// CancelButton); DealButton; DealPanel (NumberInput, Message, PlayDealButton,
// CancelButton).
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/element.h"
#include "engine/core/math.h"

class LobbyManager;

namespace lobby_game_start {

// Builds the elements above; returns what PLAY does (ask first when a saved game
// would be discarded, else start a new game).
std::function<void()> BuildGameStarts(engine::Element& lobby, LobbyManager& manager,
                                      engine::Vec2 playButton);

// The deal number typed, when it is one (1..kMaxDealNumber, digits only).
std::optional<std::uint64_t> ParseDealNumber(std::string_view text);

}  // namespace lobby_game_start
