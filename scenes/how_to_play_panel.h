// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "How to play": one screen that teaches the game with the game's own card pictures,
// from the cards' order to the keys. Opened from the lobby's and the back panel's
// buttons and with F1; the lobby offers it once, on the very first start.
#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/widgets.h"

class PanelAnimations;

class HowToPlayPanel : public engine::Component {
  public:
    static inline engine::Ref<HowToPlayPanel> instance;
    // Set once the screen was offered on a first start.
    static constexpr const char* kOfferedKey = "HowToPlayOffered";

    engine::FadeGroup* panel = nullptr;
    PanelAnimations* panels = nullptr;

    void Awake() override;
    bool OnKey(const engine::KeyEvent& key) override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Opens the screen when it was never offered before, and remembers that it was.
    void OfferOnFirstStart();

    const char* TypeName() const override { return "HowToPlayPanel"; }
};

// Builds "HowToPlayPanel" (hidden) under `root`, lists it with `panels` and returns it.
HowToPlayPanel& BuildHowToPlayPanel(engine::Element& root, PanelAnimations& panels);
