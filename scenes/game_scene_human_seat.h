// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human seat of the game scene: the Player component on "Seat0", its hand holder
// moved to a layer of its own ("HumanHand/Hand") and its two panels.
//
// Drawing order at the top of the scene, bottom to top: the shared dark overlay,
// TrumpPanel, TradingPanel, HumanHand (the human's row, and the other seat while it is
// brought forward for a trade), the score card's backdrop and panel, the back panel.
// So the human's cards and the traded cards lie over the trading panel and the overlay,
// while the score card still covers the table.
#include "gameplay/player.h"
#include "scenes/game_scene_parts.h"

namespace gamescene {

game::Player& BuildHumanSeat(GameSceneContext& ctx);

}  // namespace gamescene
