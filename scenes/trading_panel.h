// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The human seat's trading panel: ten slots for the other seat's face-down cards, the
// place where the other seat is shown, and the "Trade n Cards" label.
//
// Element paths under the scene root:
//   TradingPanel                    the panel (FadeGroup; listed with the panel animations)
//   TradingPanel/Label              "Trade n Cards"
//   TradingPanel/Slots/Slot0..Slot9 where the other seat's cards lie during a trade
//   TradingPanel/OtherSeatPlace     where the other seat's element goes, so that its
//                                   profile shows at the left end of the panel
//   OtherPlayerDummy                holds the other seat's place in the tree meanwhile
#include <vector>

#include "engine/core/element.h"
#include "engine/core/math.h"
#include "engine/core/widgets.h"

namespace gamescene {

inline constexpr int kTradingSlotCount = 10;

struct TradingPanelParts {
    engine::FadeGroup* panel = nullptr;
    std::vector<engine::Element*> slots;
    engine::Element* otherSeatPlace = nullptr;
    engine::Element* dummy = nullptr;
    engine::TextLabel* label = nullptr;
};

// Builds the panel closed. `seatProfileOffset` is where a computer seat's profile lies
// relative to the seat's own element: the other seat is placed so that its profile,
// not its origin, lands on the panel.
TradingPanelParts BuildTradingPanel(engine::Element& root, engine::Vec2 seatProfileOffset);

}  // namespace gamescene
