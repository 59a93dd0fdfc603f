// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small makers for the scene builders: an element with one widget, placed by its
// anchored position from the parent's centre (y up) and its size.
#include <string>

#include "engine/core/element.h"
#include "engine/core/widgets.h"

namespace gamescene {

engine::Element& AddElement(engine::Element& parent, const std::string& name, engine::Vec2 position,
                            engine::Vec2 size);
// Stretched over the whole parent.
engine::Element& AddFullElement(engine::Element& parent, const std::string& name);
// A picture by sprite name; decorative pictures let touches through.
engine::Image& AddImage(engine::Element& parent, const std::string& name, const std::string& sprite,
                        engine::Vec2 position, engine::Vec2 size, bool takesTouches = false);
engine::TextLabel& AddLabel(engine::Element& parent, const std::string& name,
                            const std::string& text, engine::Vec2 position, engine::Vec2 size,
                            float fontSize = 36, engine::Color color = engine::Color::White());
// A button picture with a caption child "Label".
engine::Button& AddButton(engine::Element& parent, const std::string& name,
                          const std::string& sprite, const std::string& caption,
                          engine::Vec2 position, engine::Vec2 size);

}  // namespace gamescene
