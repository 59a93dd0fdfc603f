// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scene_registry.h"

#include <array>

#include "playing_card_sdk/demo/card_demo_scene.h"
#include "scenes/game_scene.h"
#include "scenes/lobby_scene.h"
#include "scenes/splash_scene.h"

namespace app {

namespace {

struct SceneEntry {
    const char* name;
    void (*registerScene)(engine::Engine&);
};

constexpr std::array<SceneEntry, 4> kScenes{{
    {kSplashSceneName, [](engine::Engine& e) { RegisterSplashScene(e); }},
    // The app's lobby offers "How to play" once, on a data directory's first start.
    {kLobbySceneName, [](engine::Engine& e) { RegisterLobbyScene(e, LobbySceneOptions{.offerHowToPlay = true}); }},
    {kGameSceneName, [](engine::Engine& e) { RegisterGameScene(e); }},
    {kCardDemoSceneName, [](engine::Engine& e) { RegisterCardDemoScene(e); }},
}};

}  // namespace

void RegisterAllScenes(engine::Engine& engine) {
    for (const SceneEntry& scene : kScenes) scene.registerScene(engine);
}

std::vector<std::string_view> SceneNames() {
    std::vector<std::string_view> names;
    for (const SceneEntry& scene : kScenes) names.emplace_back(scene.name);
    return names;
}

}  // namespace app
