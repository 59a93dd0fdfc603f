// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Last trick": the three cards of the trick that was gathered last, with who played
// each. It shows while the "LastTrickButton" or the L key is held down, and while the
// pointer rests on the avatar the trick went to (the winner's pile); a quick press of
// the button or of L leaves it open until the next press or the back key. It reads the
// round's record of finished tricks without changing anything.
//
// Elements: LastTrickButton, LastTrickPanel (Slot0..Slot2, each a card and a "Who"
// caption; Empty while no trick was played yet).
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
    // A press held at least this long shows the trick only while it lasts; a shorter
    // one leaves it open.
    static constexpr float kHoldSeconds = 0.3f;

    struct Play {
        int seat = -1;
        CardType suit = CardType::None;
        int value = 0;  // the deck's values: the sevens read 16 (hearts) and 15 (spades)
    };
    using Trick = std::array<Play, rules::kSeatCount>;

    const game::HandManager* hand = nullptr;
    std::array<engine::TextLabel*, rules::kSeatCount> seatNames{};  // SeatN/Profile/Name
    std::array<engine::Element*, rules::kSeatCount> seatPiles{};    // SeatN/Profile/Avatar, where won tricks go
    engine::Element* button = nullptr;
    engine::FadeGroup* panel = nullptr;
    PanelAnimations* panels = nullptr;

    // The last whole trick seen on the table, in the order its cards were played, and
    // the seat that won it; false before the first.
    bool HasTrick() const { return hasTrick_; }
    const Trick& LastTrick() const { return last_; }
    int Winner() const { return winner_; }

    void Awake() override;
    void Update() override;
    bool OnKey(const engine::KeyEvent& key) override;
    // The button's click (the release of a press on it).
    void OnButton();
    void Toggle();
    bool IsOpen() const;

    const char* TypeName() const override { return "LastTrickView"; }

  private:
    // What keeps the view up for the moment: a key or a button held, the pointer resting
    // on the winner's pile; None when it is open for good (or closed).
    enum class Peek { None, Key, Button, Hover };

    void ReadLastTrick();
    void FollowPointer();
    bool PointerOnWinnersPile();
    void Show();
    void Hide();
    void StartPeek(Peek how);
    // The press that showed it ended: a long one puts it away, a short one leaves it open.
    void EndPeek();
    void Fill();

    size_t seenTricks_ = 0;  // the round's count of finished tricks when last read
    int seenRound_ = -1;
    Trick last_{};
    int winner_ = -1;
    bool hasTrick_ = false;
    Peek peek_ = Peek::None;
    double peekSince_ = 0;
    bool pointerWasDown_ = false;
};

LastTrickView& AddLastTrickView(engine::Element& root, PanelAnimations& panels);
