// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the house promotions, drawn as text over their pictures so that they
// read in the person's language (the pictures hold only the shapes).
#include <string>

#include "engine/core/element.h"

namespace engine {

// Adds one label per word over `picture`, an element that shows the promotion
// `sprite` scaled to `canvasHeight` units tall. A sprite without words adds nothing.
void AddPromotionTexts(Element& picture, const std::string& sprite, float canvasHeight);

}  // namespace engine
