// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who knows the round's trump: the game controller. The table presentation asks
// it when the trump indicator is shown; keeping it an interface lets the table
// be built and tested without the whole round flow.
#include "playing_card_sdk/card.h"

namespace rules {

class TrumpSource {
  public:
    virtual ~TrumpSource() = default;
    // The trump of the round in play; None between rounds.
    virtual CardType GetTrumpType() const = 0;
};

}  // namespace rules
