// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card toolkit demo scene: a table, a hidden card template, the deck's place
// in the middle of the canvas, and the toolkit's components wired as a scene
// editor would, with the demo manager last so everything it uses is awake.
#include "engine/core/element.h"
#include "engine/core/engine.h"

inline constexpr const char* kCardDemoSceneName = "CardDemoScene";

void BuildCardDemoScene(engine::Element& root);
// Registers BuildCardDemoScene under kCardDemoSceneName.
void RegisterCardDemoScene(engine::Engine& engine);
