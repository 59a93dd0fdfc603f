// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/service_layout.h"
#include "scenes/scene_services_paths.h"

namespace shared_names = sceneservices::names;

namespace services_layout {

using engine::Color;
using engine::Element;
using engine::Vec2;

// Builds widgets by composition: Place creates a positioned child, and the label, button, panel
// and slider helpers put their components on such a child. They return the new component, or the
// element itself for the plain ones, so that callers can adjust or wire it further; none of them
// looks for an existing child of that name first. PlayStateOnActivate stands apart and turns an
// element's change to active into an animation start.
Element& Place(Element& parent, const std::string& name, Vec2 position, Vec2 size) {
    Element& e = parent.CreateChild(name);
    e.SetAnchoredPosition(position);
    e.SetSize(size);
    return e;
}

Element& Stretch(Element& parent, const std::string& name) {
    Element& e = parent.CreateChild(name);
    e.SetAnchors({0, 0}, {1, 1});
    e.SetSizeDelta({0, 0});
    return e;
}

engine::Image& AddImage(Element& e, const std::string& sprite, Color color, bool takesTouches) {
    auto& image = e.AddComponent<engine::Image>(engine::SpriteAsset{sprite}, color);
    image.raycastTarget = takesTouches;
    return image;
}

engine::TextLabel& AddLabel(Element& parent, const std::string& name, const std::string& text, Vec2 position,
                            Vec2 size, float fontSize, Color color) {
    Element& e = Place(parent, name, position, size);
    return e.AddComponent<engine::TextLabel>(text, fontSize, color);
}

engine::Button& AddButton(Element& parent, const std::string& name, const std::string& sprite,
                          const std::string& caption, Vec2 position, Vec2 size, std::function<void()> onClick) {
    Element& e = Place(parent, name, position, size);
    AddImage(e, sprite, Color::White(), true);
    auto& button = e.AddComponent<engine::Button>();
    // An empty function is not registered, so a button may be made without an action.
    if (onClick) button.AddListener(std::move(onClick));
    // Without a caption there is no label child, and CaptionOf then returns null.
    if (!caption.empty()) {
        auto& label = AddLabel(e, shared_names::kLabel, caption, {0, 0}, size, 40, Color::White());
        label.bold = true;
    }
    return button;
}

engine::TextLabel* CaptionOf(engine::Button& button) {
    Element* label = engine::FindOrReport(button.GetElement(), shared_names::kLabel);
    return label ? label->GetComponent<engine::TextLabel>() : nullptr;
}

engine::FadeGroup& AddPanel(Element& parent, const std::string& name, Vec2 position, Vec2 size,
                            const std::string& title) {
    Element& e = Place(parent, name, position, size);
    AddImage(e, "panel", Color::White(), true);
    auto& fade = e.AddComponent<engine::FadeGroup>();
    fade.SetAlpha(0);
    e.SetActive(false);
    if (!title.empty()) {
        // For a panel 1060 high the title's centre is at 1060 / 2 - 60 = 470, which is 60 below
        // the top edge.
        auto& label = AddLabel(e, shared_names::kTitle, title, {0, size.y / 2 - 60}, {size.x - 80, 70}, 48);
        label.bold = true;
    }
    return fade;
}

engine::Slider& AddSlider(Element& parent, const std::string& name, Vec2 position, Vec2 size) {
    Element& e = Place(parent, name, position, size);
    return e.AddComponent<engine::Slider>();
}

void PlayStateOnActivate::Update() {
    bool active = GetElement().ActiveInHierarchy();
    // Only the step from inactive to active plays; wasActive_ starts false, so an element already
    // active at the first Update plays too.
    if (active && !wasActive_ && animator) animator->Play(state);
    wasActive_ = active;
}

}  // namespace services_layout
