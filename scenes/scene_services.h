// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Service pieces shared by the scene builders.
//
// AddLongLivedServices: the five single-instance services (statistics, profiles, ads,
// analytics, audio), each on its own root-level element, made only when its instance
// is absent; their Awake moves them to the persistent root.
//
// AddGameSceneServices: what the game scene needs besides its own content. Call it
// from the game scene builder AFTER the table content and BEFORE the pop-up panels:
// the dark overlay is appended to `root` then, so panels built later are drawn over
// it. The back panel keeps itself on top (it moves to the last place when the scene
// starts). Add the game's panels to `pieces.panelAnimations->mAllPanelTransforms`
// (or RegisterPanel) within the builder, before the scene's Awake records them.
#include <string>
#include <vector>

#include "common/ad_ids.h"
#include "engine/core/element.h"
#include "engine/core/widgets.h"
#include "scenes/scene_services_paths.h"

class PanelAnimations;
class GameBackPanel;
class UiAudioClips;
class XpSystem;

struct ServicesConfig {
    std::vector<std::string> statisticKeys;  // empty = the shipped keys
    AdIds adIds;
    bool analyticsReady = true;
};

void AddLongLivedServices(engine::Element& root, const ServicesConfig& config = {});

struct GameSceneServicesOptions {
    ServicesConfig services;
};

struct GameSceneServices {
    PanelAnimations* panelAnimations = nullptr;
    engine::Element* darkOverlay = nullptr;  // "DarkOverlay"
    GameBackPanel* backPanel = nullptr;      // on "BackPanel"
    UiAudioClips* audioClips = nullptr;
    XpSystem* xpSystem = nullptr;
};

GameSceneServices AddGameSceneServices(engine::Element& root,
                                       const GameSceneServicesOptions& options = {});

// Pieces the lobby builder shares with the game scene.
// The shared dark overlay (an empty-sprite image over the whole canvas), collapsed and
// transparent until a panel asks for it.
engine::Image& AddDarkOverlay(engine::Element& parent, const std::string& name = sceneservices::names::kDarkOverlay);
// The back panel "BackPanel" with its dark background "BackPanel/Dark" and the buttons
// "BackPanel/Panel/QuitButton" and "BackPanel/Panel/StayButton". The panel element
// ("BackPanel/Panel") is returned in `panelElement` for PanelAnimations' list.
GameBackPanel& AddBackPanel(engine::Element& root, bool isInGameScene,
                            engine::Element** panelElement);

// Moves its element to the last sibling place when the scene starts, so it is drawn
// over (and takes touches before) everything built after it.
class KeepOnTop : public engine::Component {
public:
    void Start() override { GetElement().SetAsLastSibling(); }
    const char* TypeName() const override { return "KeepOnTop"; }
};
