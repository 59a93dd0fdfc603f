// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each component is to the renderer (a picture, a label, a fade group...), looked
// up by its dynamic type. The tree is listed every frame and most of its components are
// none of these: a chain of dynamic_casts per component cost more than the rest of the
// listing. The answer depends only on the dynamic type, so it is worked out once per
// type and then found by comparing type_info addresses; a type met through a second
// type_info object (another shared library) just gets a second entry.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace engine::sdl {

enum class ComponentKind : uint8_t { Other, Image, Slider, InputField, TextLabel, FadeGroup };

class ComponentKinds {
  public:
    ComponentKind Of(const Component& c) {
        const std::type_info* type = &typeid(c);
        for (const auto& [known, kind] : known_)
            if (known == type) return kind;
        return Learn(c, type);
    }

  private:
    ComponentKind Learn(const Component& c, const std::type_info* type);
    std::vector<std::pair<const std::type_info*, ComponentKind>> known_;
};

}  // namespace engine::sdl
