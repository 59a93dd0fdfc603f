// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scene_registry.h"

#include <array>

#include "common/game_settings.h"
#include "playing_card_sdk/demo/card_demo_scene.h"
#include "scenes/game_scene.h"
#include "scenes/lobby_scene.h"
#include "scenes/splash_scene.h"

namespace app {

namespace {

struct SceneEntry {
    const char* name;
    void (*registerScene)(engine::Engine&, const AppSceneOptions&);
};

constexpr std::array<SceneEntry, 4> kScenes{{
    {kSplashSceneName, [](engine::Engine& e, const AppSceneOptions&) { RegisterSplashScene(e); }},
    // The app's lobby offers "How to play" once, on a data directory's first start.
    {kLobbySceneName,
     [](engine::Engine& e, const AppSceneOptions&) {
         LobbySceneOptions lobby;
         lobby.offerHowToPlay = true;
         RegisterLobbyScene(e, lobby);
     }},
    {kGameSceneName,
     [](engine::Engine& e, const AppSceneOptions& o) {
         GameSceneOptions game;
         game.expertOnWorker = o.expertOnWorker;
         RegisterGameScene(e, game);
     }},
    // The demo's animations run at the stored game speed, as a game's do.
    {kCardDemoSceneName,
     [](engine::Engine& e, const AppSceneOptions&) {
         e.RegisterScene(kCardDemoSceneName, [](engine::Element& root) {
             game_settings::ApplyStoredSpeed(engine::Engine::Current());
             BuildCardDemoScene(root);
         });
     }},
}};

}  // namespace

void RegisterAllScenes(engine::Engine& engine, const AppSceneOptions& options) {
    for (const SceneEntry& scene : kScenes) scene.registerScene(engine, options);
}

std::vector<std::string_view> SceneNames() {
    std::vector<std::string_view> names;
    for (const SceneEntry& scene : kScenes) names.emplace_back(scene.name);
    return names;
}

}  // namespace app
