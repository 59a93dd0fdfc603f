// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/game_scene_widgets.h"
#include "scenes/game_scene_paths.h"

namespace gamescene {

// Creates child elements and attaches widgets to them, returning references so that callers can go
// on setting them up. Images, labels and buttons all pass through this function, which sets only
// position and size and leaves the anchors as CreateChild made them. A button is built from an
// image and a label.
engine::Element& AddElement(engine::Element& parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size) {
    engine::Element& e = parent.CreateChild(name);
    e.SetAnchoredPosition(position);
    e.SetSize(size);
    return e;
}

// Anchors at the parent's opposite corners with a zero size delta make the element follow the
// parent's size.
engine::Element& AddFullElement(engine::Element& parent, const std::string& name) {
    engine::Element& e = parent.CreateChild(name);
    e.SetAnchors({0, 0}, {1, 1});
    e.SetSizeDelta({0, 0});
    e.SetAnchoredPosition({0, 0});
    return e;
}

engine::Image& AddImage(engine::Element& parent, const std::string& name, const std::string& sprite,
                        engine::Vec2 position, engine::Vec2 size, bool takesTouches) {
    engine::Image& image = AddElement(parent, name, position, size).AddComponent<engine::Image>();
    image.sprite = {sprite};
    // Set in both cases, so the result does not depend on the widget's default.
    image.raycastTarget = takesTouches;
    return image;
}

engine::TextLabel& AddLabel(engine::Element& parent, const std::string& name,
                            const std::string& text, engine::Vec2 position, engine::Vec2 size,
                            float fontSize, engine::Color color) {
    return AddElement(parent, name, position, size)
        .AddComponent<engine::TextLabel>(text, fontSize, color);
}

// The Button goes on the picture's own element, so the picture that takes the touch and the button
// are one element. The caption covers the whole button, and its label takes no listener; callers
// add theirs to the returned Button.
engine::Button& AddButton(engine::Element& parent, const std::string& name,
                          const std::string& sprite, const std::string& caption,
                          engine::Vec2 position, engine::Vec2 size) {
    engine::Image& image = AddImage(parent, name, sprite, position, size, true);
    engine::Element& e = image.GetElement();
    AddLabel(e, names::kLabel, caption, {0, 0}, size, 34).bold = true;
    return e.AddComponent<engine::Button>();
}

}  // namespace gamescene
