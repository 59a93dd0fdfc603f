// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers the service scene builders lay elements out with. Positions are
// canvas units from the parent's centre (default anchors), y up.
#include <functional>
#include <string>

#include "engine/core/element.h"
#include "engine/core/math.h"
#include "engine/core/widgets.h"

namespace services_layout {

engine::Element& Place(engine::Element& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
// Fills the parent (anchors 0..1, no margin).
engine::Element& Stretch(engine::Element& parent, const std::string& name);
engine::Image& AddImage(engine::Element& e, const std::string& sprite, engine::Color color = engine::Color::White(),
                        bool takesTouches = false);
engine::TextLabel& AddLabel(engine::Element& parent, const std::string& name, const std::string& text,
                            engine::Vec2 position, engine::Vec2 size, float fontSize = 36,
                            engine::Color color = engine::Color::Black());
// A button with a background sprite and a caption child "Label".
engine::Button& AddButton(engine::Element& parent, const std::string& name, const std::string& sprite,
                          const std::string& caption, engine::Vec2 position, engine::Vec2 size,
                          std::function<void()> onClick);
// The caption of a button made with a caption (here or by the game scene's widgets);
// null, with an error line, when the button has none.
engine::TextLabel* CaptionOf(engine::Button& button);
// A hidden pop-up panel: FadeGroup at 0 and inactive, with a "panel" background.
engine::FadeGroup& AddPanel(engine::Element& parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size, const std::string& title);
engine::Slider& AddSlider(engine::Element& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);

// Plays an animator state each time its element becomes active (an opening animation).
class PlayStateOnActivate : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    std::string state;
    void Awake() override { WantUpdates(); }
    void Update() override;
    const char* TypeName() const override { return "PlayStateOnActivate"; }

private:
    bool wasActive_ = false;
};

}  // namespace services_layout
