// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays the game scene from the keyboard as a mouse would: a visible focus moves over
// what a touch could reach now (the cards of your row you may play, the buttons of the
// panel on top), and Enter or Space touches it, through the same hit test a click
// uses. So a covered button, a darkened card or a panel sliding away take no key
// either, and the rules' answer to a key is the answer to a touch.
//
//   Left / Right, Shift+Tab / Tab    the previous / next target (wrapping round)
//   Enter, Space                     touches the focused target
//   1..9, 0                          touches the n-th card of your row (0 is the tenth)
//
// The focus shows as a frame ("KeyFocusMarker") only once a key has moved it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/object.h"

class KeyboardFocus : public engine::Component {
  public:
    // The human's row (its card views are the digits' cards) and the frame.
    engine::Element* humanHand = nullptr;
    engine::Element* marker = nullptr;

    struct Target {
        engine::Element* element = nullptr;
        engine::Vec2 point;  // where a touch reaches it (its visible part)
    };
    // What a touch can reach now: the row's playable cards left to right, then the
    // other buttons top to bottom and left to right.
    std::vector<Target> Targets() const;
    engine::Element* Focused() const { return focused_.Get(); }

    void Awake() override;
    void Update() override;
    bool OnKey(const engine::KeyEvent& key) override;

    const char* TypeName() const override { return "KeyboardFocus"; }

  private:
    void Move(int step);
    bool Press();
    bool PressRowCard(int number);
    engine::Ref<engine::Element> focused_;
    bool shown_ = false;
};

// A point of the element's rectangle where a touch reaches it, trying the centre first
// and then a grid over the box (the left strip of a card under its neighbour); false
// when something else lies over all of it.
bool TouchPoint(engine::Element& canvas, engine::Element& e, engine::Vec2& out);

// The cards of the row that a digit picks, left to right as they lie (1 is the first).
std::vector<engine::Element*> RowCards(engine::Element& humanHand);

// Adds "KeyFocus" (the component) and "KeyFocusMarker" to the scene root.
KeyboardFocus& AddKeyboardFocus(engine::Element& root, engine::Element* humanHand);
