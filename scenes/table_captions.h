// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captions that make the table explain itself, read off the game and never changing it:
//   "TradeCaption"          on the table while a computer seat's trade runs: who takes
//                           how many cards from whom;
//   "RefusalCaption"        for a moment after a touch the rules refuse: why (the human
//                           seat gives the reason where it refuses the touch);
//   "TradingPanel/Hint"     while the person trades: take now, or give back now;
//   "TradingPanel/Reason"   why this trade happens;
//   "TrumpPanel/Reason"     why the person chooses trump, and from what.
#include <array>

#include "engine/core/component.h"
#include "engine/core/widgets.h"
#include "engine/core/tween.h"
#include "gameplay/touch_refusal.h"
#include "scenes/caption_texts.h"

namespace game {
class CardTradingManager;
class Player;
}  // namespace game

class TableCaptions : public engine::Component {
  public:
    const game::CardTradingManager* trading = nullptr;
    const game::Player* player = nullptr;  // null when a computer sits in seat 0
    std::array<const engine::TextLabel*, rules::kSeatCount> seatNames{};  // SeatN/Profile/Name
    engine::TextLabel* tradeCaption = nullptr;
    engine::TextLabel* refusalCaption = nullptr;
    engine::TextLabel* tradeStep = nullptr;
    engine::TextLabel* tradeReason = nullptr;
    engine::TextLabel* trumpReason = nullptr;

    // How long a refusal stays, in seconds of the person's time (whatever the game speed).
    static constexpr float kRefusalShownFor = 2.0f;

    // Shows why the touch was refused (nothing for a refusal without a word).
    void ShowRefusal(const game::TouchAnswer& answer);

    void Awake() override { WantUpdates(); }
    void Update() override;
    const char* TypeName() const override { return "TableCaptions"; }

  private:
    SeatNames Names() const;
    void ShowTradeCaption();
    void ShowTradingPanelTexts();
    engine::Sequence hideRefusal_;
};

// Builds the captions into the game scene (after the seats, the panels and the managers
// exist) and has the human seat's refusals shown.
TableCaptions& AddTableCaptions(engine::Element& root);
