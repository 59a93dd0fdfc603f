// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/component_kinds.h"

#include "engine/core/widgets.h"

namespace engine::sdl {

ComponentKind ComponentKinds::Learn(const Component& c, const std::type_info* type) {
    // In the order the renderer used to ask, should a type ever be two of them.
    ComponentKind kind = ComponentKind::Other;
    if (dynamic_cast<const Image*>(&c)) kind = ComponentKind::Image;
    else if (dynamic_cast<const Slider*>(&c)) kind = ComponentKind::Slider;
    else if (dynamic_cast<const InputField*>(&c)) kind = ComponentKind::InputField;
    else if (dynamic_cast<const TextLabel*>(&c)) kind = ComponentKind::TextLabel;
    else if (dynamic_cast<const FadeGroup*>(&c)) kind = ComponentKind::FadeGroup;
    known_.emplace_back(type, kind);
    return kind;
}

}  // namespace engine::sdl
