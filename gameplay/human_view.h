// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the human seat can see of the decision it has open, as the expert is asked
// about it (the hint) and looks at it again afterwards (the round review): the round
// record's view of the seat, and during a trade the trade in progress, which the
// record books only once the trade is over.
#include "gameplay/rules/seat_view.h"

namespace game {

class Player;

// The seat's view of the record (trump choice, card play).
rules::SeatView HumanView(const Player& player);

// In a trade: the view with the exchanges so far and the hand as it stands now.
struct HumanTradeView {
    rules::SeatView view;
    int givingSeat = -1;
    int exchangesLeft = 0;  // the current one included
};
HumanTradeView HumanViewInTrade(const Player& player);

}  // namespace game
