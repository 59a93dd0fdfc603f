// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Last trick": the three cards of the trick that was gathered last, with who played
// each, shown on demand (the "LastTrickButton" on the table or the L key) until it is
// asked away again (the same, or the back key). It reads the trick manager's finished
// trick (its cards in play order and the seats' order) without changing anything.
//
// Elements: LastTrickButton, LastTrickPanel (Card0..Card2 with Seat0..Seat2 captions,
// Empty while no trick was played yet).
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/widgets.h"
#include "gameplay/rules/trick_rules.h"
#include "playing_card_sdk/card.h"

namespace game {
class HandManager;
}  // namespace game
class PanelAnimations;

class LastTrickView : public engine::Component {
  public:
    struct Play {
        int seat = -1;
        CardType suit = CardType::None;
        int value = 0;  // the deck's values: the sevens read 16 (hearts) and 15 (spades)
    };
    using Trick = std::array<Play, rules::kSeatCount>;

    const game::HandManager* hand = nullptr;
    std::array<engine::TextLabel*, rules::kSeatCount> seatNames{};  // SeatN/Profile/Name
    engine::FadeGroup* panel = nullptr;
    PanelAnimations* panels = nullptr;

    // The last whole trick seen on the table, in the order its cards were played;
    // false before the first.
    bool HasTrick() const { return hasTrick_; }
    const Trick& LastTrick() const { return last_; }

    void Awake() override;
    void Update() override;
    bool OnKey(const engine::KeyEvent& key) override;
    void Toggle();
    bool IsOpen() const;

    const char* TypeName() const override { return "LastTrickView"; }

  private:
    void Fill();
    int seenCount_ = 0;  // the trick manager's count of finished tricks when last read
    Trick last_{};
    bool hasTrick_ = false;
};

LastTrickView& AddLastTrickView(engine::Element& root, PanelAnimations& panels);
