// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way pop-up panels open and close: up 250 units into place while fading in,
// down 250 while fading out, optionally over the scene's shared dark overlay, which
// stays up while at least one panel that asked for it is open.
//
// Panels must be listed in mAllPanelTransforms before the scene's Awake (their
// resting positions are recorded then); RegisterPanel adds one later.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/core/widgets.h"

class PanelAnimations : public engine::Component {
public:
    static inline engine::Ref<PanelAnimations> instance;
    static constexpr float kSlideDistance = 250;
    static constexpr float kPanelDuration = 0.2f;
    static constexpr float kOverlayFadeDuration = 0.25f;

    std::vector<engine::Element*> mAllPanelTransforms;
    engine::Image* mDarkOverlayBgImage = nullptr;
    float mDarkOverlayMaxOpacity = 0.65f;

    void Awake() override;

    // The panel's element (the FadeGroup's element) must be listed. Opening a panel
    // that is open or opening, or closing one that is closed or closing, changes
    // nothing (the overlay's count included): the count stays that of the panels open.
    void TogglePanel(engine::FadeGroup& panel, bool isOn, bool isDarkOverlayActive);
    // Whether the panel is open or opening: its last toggle opened it and it is still
    // active (before any toggle, whether it is active).
    bool IsPanelOpen(const engine::FadeGroup& panel) const;
    void SetDarkBackgroundState(bool state);
    // Lists a panel and records where it rests now.
    void RegisterPanel(engine::Element& panel);

    // For panels opened over everything (help, settings): open on top of whatever
    // shows, with the overlay; close; "shows" is open and not closing.
    static bool Shows(const engine::FadeGroup* panel) {
        return panel && panel->GetElement().ActiveSelf() && panel->interactable;
    }
    void OpenOnTop(engine::FadeGroup& panel) {
        if (Shows(&panel)) return;
        panel.GetElement().SetAsLastSibling();
        TogglePanel(panel, true, true);
    }
    void CloseOnTop(engine::FadeGroup& panel) {
        if (Shows(&panel)) TogglePanel(panel, false, true);
    }

    int32_t ActivePanelCount() const { return _activePanelCount; }
    const std::vector<engine::Vec2>& InitPositions() const { return _allPanelInitPositions; }

    const char* TypeName() const override { return "PanelAnimations"; }

private:
    struct PanelTweens {
        engine::Tween move, fade;
        bool toggled = false;  // whether `open` is known yet
        bool open = false;     // what the last toggle asked for
    };
    // The panel's index in mAllPanelTransforms, or -1.
    int FindPanel(const engine::Element& element) const;
    std::vector<engine::Vec2> _allPanelInitPositions;
    std::vector<PanelTweens> _panelTweens;
    engine::Tween _backgroundOverlayFadeTween;
    engine::Tween _overlayFadeInTween;
    int32_t _activePanelCount = 0;
};
