#include "app/scene_registry.h"

#include "playing_card_sdk/demo/card_demo_scene.h"
#include "scenes/game_scene.h"
#include "scenes/lobby_scene.h"
#include "scenes/splash_scene.h"

namespace app {

void RegisterAllScenes(engine::Engine& engine) {
    RegisterSplashScene(engine);
    LobbySceneOptions lobby;
    lobby.offerHowToPlay = true;
    RegisterLobbyScene(engine, lobby);
    RegisterGameScene(engine);
    RegisterCardDemoScene(engine);
}

}  // namespace app
