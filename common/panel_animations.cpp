// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/panel_animations.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using engine::Vec2;

void PanelAnimations::Awake() {
    instance = this;
    _allPanelInitPositions.clear();
    for (engine::Element* panel : mAllPanelTransforms)
        _allPanelInitPositions.push_back(panel ? panel->AnchoredPosition() : Vec2{});
    _panelTweens.assign(mAllPanelTransforms.size(), {});
}

void PanelAnimations::RegisterPanel(engine::Element& panel) {
    if (std::find(mAllPanelTransforms.begin(), mAllPanelTransforms.end(), &panel) != mAllPanelTransforms.end())
        return;
    mAllPanelTransforms.push_back(&panel);
    // Before Awake the whole list is recorded there.
    if (HasAwoken()) {
        _allPanelInitPositions.push_back(panel.AnchoredPosition());
        _panelTweens.push_back({});
    }
}

int PanelAnimations::FindPanel(const engine::Element& element) const {
    auto it = std::find(mAllPanelTransforms.begin(), mAllPanelTransforms.end(), &element);
    return it == mAllPanelTransforms.end() ? -1 : static_cast<int>(it - mAllPanelTransforms.begin());
}

bool PanelAnimations::IsPanelOpen(const engine::FadeGroup& panel) const {
    const engine::Element& element = panel.GetElement();
    int index = FindPanel(element);
    // An opened panel that something else switched off is closed.
    if (index >= 0 && static_cast<size_t>(index) < _panelTweens.size() && _panelTweens[static_cast<size_t>(index)].toggled)
        return _panelTweens[static_cast<size_t>(index)].open && element.ActiveSelf();
    return element.ActiveSelf();
}

void PanelAnimations::TogglePanel(engine::FadeGroup& panel, bool isOn, bool isDarkOverlayActive) {
    engine::Element& element = panel.GetElement();
    int found = FindPanel(element);
    if (found < 0) {
        engine::Log::Error("__TogglePanel: Panel ", element.Name(), " not found!");
        return;
    }
    auto index = static_cast<size_t>(found);
    // Panels listed after Awake rest where they are now.
    while (_allPanelInitPositions.size() < mAllPanelTransforms.size()) {
        engine::Element* listed = mAllPanelTransforms[_allPanelInitPositions.size()];
        _allPanelInitPositions.push_back(listed ? listed->AnchoredPosition() : Vec2{});
    }
    _panelTweens.resize(mAllPanelTransforms.size());
    const bool wasOpen = IsPanelOpen(panel);
    engine::Log::Line("__TogglePanel: Panel ", element.Name(), ", isOn = ", isOn);
    // Two callers may ask for the same panel (the rating button and the prompt after a
    // first win): counting it twice would keep the overlay up after it closes.
    if (wasOpen == isOn) return;

    // A toggle that comes while the last one still moves takes over from where the
    // panel is: the old close must not hide a panel that was opened again.
    PanelTweens& running = _panelTweens[index];
    running.toggled = true;
    running.open = isOn;
    running.move.Kill();
    running.fade.Kill();

    auto& tweens = engine::Tweens();
    Vec2 current = element.AnchoredPosition();
    // A closing panel's buttons take no more touches: it still covers what lies
    // below while it slides away, but a touch on it presses nothing.
    panel.interactable = isOn;
    if (isOn) {
        panel.SetAlpha(0);
        element.SetAnchoredPosition({current.x, current.y - kSlideDistance});
        element.SetActive(true);
        running.move = tweens.AnchorPos(element, _allPanelInitPositions[index], kPanelDuration);
        running.fade = tweens.Fade(panel, 1, kPanelDuration);
    } else {
        running.move = tweens.AnchorPos(element, {current.x, current.y - kSlideDistance}, kPanelDuration);
        engine::Ref<engine::Element> ref(element);
        running.fade = tweens.Fade(panel, 0, kPanelDuration).OnComplete([ref] {
            if (engine::Element* e = ref.Get()) e->SetActive(false);
        });
    }
    if (isDarkOverlayActive) SetDarkBackgroundState(isOn);
}

void PanelAnimations::SetDarkBackgroundState(bool state) {
    engine::Log::Line("__SetDarkBackgroundState: _activePanelCount = ", _activePanelCount);
    engine::Log::Line("__SetDarkBackgroundState: state = ", state);
    auto& tweens = engine::Tweens();
    if (state) {
        ++_activePanelCount;
        if (_backgroundOverlayFadeTween.IsActive()) _backgroundOverlayFadeTween.Kill();
        _backgroundOverlayFadeTween = {};
        if (mDarkOverlayBgImage) {
            engine::Element& overlay = mDarkOverlayBgImage->GetElement();
            overlay.SetActive(true);
            overlay.SetLocalScale({1, 1, 1});
            _overlayFadeInTween = tweens.ImageAlpha(*mDarkOverlayBgImage, mDarkOverlayMaxOpacity, kOverlayFadeDuration);
        }
        return;
    }
    --_activePanelCount;
    if (_activePanelCount > 0) return;  // another panel keeps the overlay
    if (mDarkOverlayBgImage) {
        _overlayFadeInTween.Kill();
        engine::Ref<engine::Element> overlay(mDarkOverlayBgImage->GetElement());
        _backgroundOverlayFadeTween =
            tweens.ImageAlpha(*mDarkOverlayBgImage, 0, kOverlayFadeDuration).OnComplete([overlay] {
                // Collapsed, the overlay neither covers the screen nor takes touches.
                if (engine::Element* e = overlay.Get()) e->SetLocalScale({0, 0, 0});
            });
    }
    _activePanelCount = 0;
}
