// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common test support (tests/common/service_test_support.h), the scenes, and a
// stand-in game scene.
#include "common/panel_animations.h"
#include "scenes/lobby_scene.h"
#include "scenes/scene_services.h"
#include "scenes/splash_scene.h"
#include "tests/common/service_test_support.h"

// A stand-in game scene for these tests: some table content, the service pieces, and
// one pop-up panel of its own over the overlay.
inline void BuildStubGameScene(engine::Element& root) {
    engine::Element& table = root.CreateChild("Table");
    table.SetAnchors({0, 0}, {1, 1});
    table.SetSizeDelta({0, 0});
    table.AddComponent<engine::Image>(engine::SpriteAsset{"table_felt"});
    GameSceneServices pieces = AddGameSceneServices(root);
    engine::Element& score = root.CreateChild("ScorePanel");
    score.SetSize({800, 600});
    score.AddComponent<engine::Image>(engine::SpriteAsset{"panel"});
    score.AddComponent<engine::FadeGroup>().SetAlpha(0);
    score.SetActive(false);
    pieces.panelAnimations->RegisterPanel(score);
}
