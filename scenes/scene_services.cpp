// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scene_services.h"

#include "common/ad_manager.h"
#include "common/analytics_manager.h"
#include "common/audio_manager.h"
#include "common/game_back_panel.h"
#include "common/panel_animations.h"
#include "common/player_profiles_manager.h"
#include "common/player_stats_manager.h"
#include "common/ui_audio_clips.h"
#include "common/xp_system.h"
#include "scenes/service_layout.h"
#include "engine/core/text_catalog.h"
#include "scenes/scene_services_paths.h"

using engine::Color;
using engine::Element;
namespace layout = services_layout;

namespace shared_names = sceneservices::names;

// Safe to call on each scene load: a service whose instance exists is left as it is. The config
// therefore counts only for services made by this call; new ad ids passed later do not reach an
// existing `AdManager`.
void AddLongLivedServices(Element& root, const ServicesConfig& config) {
    // Each on its own root-level element, so DontDestroyOnLoad keeps just that one.
    if (!PlayerStatsManager::instance) {
        auto& stats = root.CreateChild("PlayerStatsManager").AddComponent<PlayerStatsManager>();
        stats.statIPlayerPrefName = config.statisticKeys.empty() ? PlayerStatsManager::DefaultKeys() : config.statisticKeys;
    }
    if (!PlayerProfilesManager::instance) {
        auto& profiles = root.CreateChild("PlayerProfilesManager").AddComponent<PlayerProfilesManager>();
        profiles.avatarSprites = PlayerProfilesManager::DefaultAvatarSprites();
        profiles.botAvatarSprites = PlayerProfilesManager::DefaultBotAvatarSprites();
    }
    if (!AdManager::instance) root.CreateChild("AdManager").AddComponent<AdManager>().mAdIds = config.adIds;
    // The ready flag goes in through the constructor, while the other services get their settings
    // assigned after they are made.
    if (!AnalyticsManager::instance)
        root.CreateChild("AnalyticsManager").AddComponent<AnalyticsManager>(config.analyticsReady);
    if (!AudioManager::instance) root.CreateChild("AudioManager").AddComponent<AudioManager>();
}

// Hidden in two ways: the element has zero scale and the image has zero alpha. Whoever shows it
// must change both.
engine::Image& AddDarkOverlay(Element& parent, const std::string& name) {
    Element& e = layout::Stretch(parent, name);
    // Collapsed until a panel asks for it, so it neither covers nor takes touches.
    e.SetLocalScale({0, 0, 0});
    return layout::AddImage(e, "", Color{0, 0, 0, 0}, true);
}

// The holder fills the canvas and carries `GameBackPanel`, with the dark background and the panel
// as its children. `isInGameScene` picks the texts and is passed on to the component.
GameBackPanel& AddBackPanel(Element& root, bool isInGameScene, Element** panelElement) {
    Element& holder = layout::Stretch(root, shared_names::kBackPanel);
    holder.AddComponent<KeepOnTop>();
    // Made before the panel, so the panel is drawn over it.
    Element& dark = layout::Stretch(holder, shared_names::kDark);
    auto& darkImage = layout::AddImage(dark, "", Color{0, 0, 0, 0}, true);
    dark.SetActive(false);

    auto& panel = layout::AddPanel(holder, shared_names::kPanel, {0, 0}, {820, 540},
                                   isInGameScene ? engine::Tr("Leave this game?") : engine::Tr("Quit Quorvel?"));
    auto& back = holder.AddComponent<GameBackPanel>();
    back.mBackPanelCg = &panel;
    back.backPanelDarkBackground = &darkImage;
    back.isInGameScene = isInGameScene;
    layout::AddLabel(panel.GetElement(), shared_names::kMessage,
                     isInGameScene ? engine::Tr("You can continue this game later.") : engine::Tr("See you at the table again soon."),
                     {0, 90}, {720, 60}, 34);
    // Capturing `back` by reference is sound after this function returns, because it refers to the
    // component and not to a local. The component sits on the holder above these buttons, so it
    // must stay there as long as they can be clicked.
    layout::AddButton(panel.GetElement(), shared_names::kQuitButton, "button_red", isInGameScene ? engine::Tr("LEAVE") : engine::Tr("QUIT"), {-180, -50},
                      {300, 110}, [&back] { back.OnQuitButtonClick(); });
    layout::AddButton(panel.GetElement(), shared_names::kStayButton, "button_green", engine::Tr("STAY"), {180, -50}, {300, 110},
                      [&back] { back.HideBackPanel(); });
    // The out pointer is optional; pass null when the panel need not be listed.
    if (panelElement) *panelElement = &panel.GetElement();
    return back;
}

// Makes the long-lived services too, so the game scene works without the lobby having been loaded
// first. The returned pointers are borrowed: the elements under `root` own the components.
GameSceneServices AddGameSceneServices(Element& root, const GameSceneServicesOptions& options) {
    AddLongLivedServices(root, options.services);
    GameSceneServices pieces;
    Element& services = root.CreateChild("SceneServices");
    pieces.xpSystem = &services.AddComponent<XpSystem>();
    pieces.audioClips = &services.AddComponent<UiAudioClips>();

    // The overlay is handed out twice: its element to the caller in `pieces`, its image to
    // `PanelAnimations`.
    engine::Image& overlay = AddDarkOverlay(root);
    pieces.darkOverlay = &overlay.GetElement();
    pieces.panelAnimations = &services.AddComponent<PanelAnimations>();
    pieces.panelAnimations->mDarkOverlayBgImage = &overlay;

    Element* backPanel = nullptr;
    pieces.backPanel = &AddBackPanel(root, true, &backPanel);
    // Only the inner panel is listed, not the full-screen holder, so the holder and its dark
    // background are not treated as a panel.
    pieces.panelAnimations->mAllPanelTransforms.push_back(backPanel);
    return pieces;
}
