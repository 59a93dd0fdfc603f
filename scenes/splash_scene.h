// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash scene: the logo on a dark background, then "LobbyScene".
#include "engine/core/element.h"
#include "engine/core/engine.h"

inline constexpr const char* kSplashSceneName = "SplashScene";

void BuildSplashScene(engine::Element& root);
void RegisterSplashScene(engine::Engine& engine);
