// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card of the person's row under the mouse pointer rises a little, so a person
// sees which card a click will play (or give back, in a trade): the row re-centres
// after every play, and a remembered place is no longer the same card. Only a card
// the human seat would take the touch on rises ("HumanHand/Hand"'s card views). Its
// layers move, not the card itself: the row's layout moves, the touch area and the
// keyboard focus stay exactly as they were, and without a pointer nothing changes.
#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/object.h"

namespace game {
class Player;
}  // namespace game

class HandHover : public engine::Component {
  public:
    engine::Element* humanHand = nullptr;
    const game::Player* player = nullptr;
    static constexpr float kRise = 24;

    // The card risen now, or null.
    const engine::Element* Raised() const { return raised_.Get(); }

    void Awake() override { WantUpdates(); }
    void Update() override;
    const char* TypeName() const override { return "HandHover"; }

  private:
    engine::Element* CardUnderPointer() const;
    engine::Ref<engine::Element> raised_;
};

HandHover& AddHandHover(engine::Element& root, engine::Element* humanHand);
