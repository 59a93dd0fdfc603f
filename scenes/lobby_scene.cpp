// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/keyboard_focus.h"
#include "scenes/lobby_scene.h"

#include "common/audio_button_manager.h"
#include "common/panel_animations.h"
#include "common/player_profile.h"
#include "common/ui_audio_clips.h"
#include "common/xp_system.h"
#include "lobby/client_avatar_manager.h"
#include "lobby/lobby_manager.h"
#include "lobby/opponents_toggle.h"
#include "lobby/player_profile_manager.h"
#include "lobby/rating_manager.h"
#include "lobby/ui_xp_system.h"
#include "scenes/desktop_extras.h"
#include "scenes/desktop_keys.h"
#include "scenes/how_to_play_panel.h"
#include "scenes/lobby_game_start.h"
#include "scenes/settings_panel.h"
#include "scenes/lobby_panels.h"
#include "scenes/service_layout.h"
#include "engine/core/text_catalog.h"
#include "scenes/lobby_scene_paths.h"

using engine::Color;
using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace lobby_names = lobbyscene::names;

namespace {

constexpr Vec2 kHeaderPosition{-640, 420};
constexpr Vec2 kXpBarInHeader{100, -25};
// The bar stands out from the dark header even while empty.
constexpr Color kXpBarBack{0.33f, 0.36f, 0.44f, 1};
constexpr Color kLightText{0.97f, 0.97f, 0.94f, 1};

struct Header {
    PlayerProfile* profile = nullptr;
    engine::Image* avatar = nullptr;
};

Header BuildHeader(Element& lobby, UIXpSystem& xp) {
    Element& header = layout::Place(lobby, lobby_names::kHeader, kHeaderPosition, {600, 200});
    layout::AddImage(header, "panel_dark", Color::White(), true);
    Element& avatar = layout::Place(header, lobby_names::kAvatar, {-200, 0}, {160, 160});
    Header out;
    out.avatar = &layout::AddImage(avatar, "avatar_player_0", Color::White(), true);
    auto& profile = header.AddComponent<PlayerProfile>();
    profile.playerAvatarImage = out.avatar;
    profile.playerNameText = &layout::AddLabel(header, lobby_names::kName, engine::Tr("You"), {100, 50}, {360, 60}, 42, kLightText);
    profile.playerNameText->fitToWidth = true;  // a long name stays clear of the avatar
    profile.profileType = ProfileType::CLIENT;
    out.profile = &profile;

    // The level badge sits on the avatar's rim, clear of the bar.
    Element& badge = layout::Place(header, "LevelBadge", {-135, -55}, {80, 80});
    layout::AddImage(badge, "star");
    xp.xpLevelCount = &layout::AddLabel(header, lobby_names::kLevel, "0", {-135, -55}, {80, 80}, 34, Color::Black());
    xp.xpSlider = &layout::AddSlider(header, lobby_names::kXpBar, kXpBarInHeader, {360, 34});
    xp.xpSlider->backColor = kXpBarBack;
    xp.currByTargetXpCount = &layout::AddLabel(header, lobby_names::kXpText, "0 / 0", {100, -70}, {360, 40}, 28, kLightText);
    return out;
}

// Stars fly in canvas-centre coordinates: the markers sit in the same parent as the stars.
void BuildXpStars(Element& root, UIXpSystem& xp, Vec2 gameButtonPosition) {
    Element& stars = layout::Stretch(root, lobby_names::kXpStars);
    xp.xpStarParentTrans = &stars;
    Element& tmpl = layout::Place(stars, "StarTemplate", {0, 0}, {56, 56});
    layout::AddImage(tmpl, "star");
    tmpl.SetActive(false);
    xp.xpStarPrTrans = &tmpl;
    xp.xpInitPosTrans = &layout::Place(stars, "XpStartMarker", gameButtonPosition, {10, 10});
    xp.xpTargetPosTrans = &layout::Place(stars, "XpTargetMarker", kHeaderPosition + kXpBarInHeader, {10, 10});
}

}  // namespace

void BuildLobbyScene(Element& root, const LobbySceneOptions& options) {
    AddLongLivedServices(root, options.services);

    layout::AddImage(layout::Stretch(root, lobby_names::kBackground), "table_felt");
    Element& systems = root.CreateChild(lobby_names::kLobbySystems);
    systems.AddComponent<XpSystem>();
    systems.AddComponent<UiAudioClips>();
    auto& xp = systems.AddComponent<UIXpSystem>();
    if (options.levelTable.empty()) {
        xp.targetXpToNextLevel = UIXpSystem::DefaultLevelTable();
    } else {
        xp.targetXpToNextLevel.assign(options.levelTable.begin(), options.levelTable.end());
    }

    Element& lobby = layout::Stretch(root, lobby_names::kLobby);
    auto& lobbyManager = lobby.AddComponent<LobbyManager>();
    Header header = BuildHeader(lobby, xp);
    // The logo's box is its picture's own shape, so it reaches no further than it draws.
    layout::AddImage(layout::Place(lobby, lobby_names::kLogo, {0, 260}, {600, 200}), "logo").preserveAspect = true;

    constexpr Vec2 kGameButton{0, -80};
    auto& playButton = layout::AddButton(lobby, lobby_names::kGameButton, "button_green", engine::Tr("PLAY"),
                                         kGameButton, {460, 150}, nullptr);

    auto& profileManager = systems.AddComponent<PlayerProfileManager>();
    const std::function<void()> startGame = lobby_game_start::BuildGameStarts(lobby, lobbyManager, kGameButton);
    playButton.AddListener(startGame);
    profileManager.lobbyPlayerProfile = header.profile;
    profileManager.xpUIManager = &xp;
    auto& avatarManager = systems.AddComponent<ClientAvatarManager>();
    avatarManager.avatarSprites = PlayerProfilesManager::DefaultAvatarSprites();
    avatarManager.lobbyAvatarImage = header.avatar;
    auto& rating = systems.AddComponent<RatingManager>();
    // The prompt after a first win waits until the XP it brought has been shown.
    rating.mShowIfRequiredOnStart = false;
    xp.onXpShown = [ratingRef = engine::Ref<RatingManager>(&rating)] {
        if (RatingManager* r = ratingRef.Get()) r->ShowRatingPanelIfRequired();
    };

    layout::AddButton(lobby, lobby_names::kProfileButton, "button_blue", engine::Tr("PROFILE"), {-760, -440}, {300, 110},
                      [&profileManager] { profileManager.TogglePanel(true); });
    layout::AddButton(lobby, lobby_names::kAvatarButton, "button_blue", engine::Tr("AVATAR"), {-430, -440}, {300, 110},
                      [&avatarManager] { avatarManager.TogglePanel(true); });
    layout::AddButton(lobby, lobby_names::kShareButton, "button_blue", engine::Tr("SHARE"), {430, -440}, {300, 110},
                      [&lobbyManager] { lobbyManager.OnShareButtonClick(); });
    layout::AddButton(lobby, lobby_names::kRatingButton, "button_blue", engine::Tr("RATE US"), {760, -440}, {300, 110},
                      [&rating] { rating.ShowRatingPanel(true); });
    // In the middle of the bottom row: the level of the computer seats for the next game.
    auto& opponents = layout::AddButton(lobby, lobby_names::kOpponentsButton, "button_blue", engine::Tr("Opponents: Normal"),
                                        {0, -440}, {460, 110}, nullptr);
    auto& opponentsToggle = opponents.GetElement().AddComponent<OpponentsToggle>();
    opponentsToggle.mCaption = layout::CaptionOf(opponents);
    if (opponentsToggle.mCaption) opponentsToggle.mCaption->fontSize = 32;  // one line, in each language
    opponents.AddListener([&opponentsToggle] { opponentsToggle.OnClick(); });
    auto& sound = layout::AddButton(lobby, lobby_names::kSoundButton, "sound_on", "", {860, 440}, {110, 110}, nullptr);
    auto& soundSwitch = sound.GetElement().AddComponent<AudioButtonManager>();
    soundSwitch.mAudioImage = sound.GetElement().GetComponent<engine::Image>();
    sound.AddListener([&soundSwitch] { soundSwitch.OnAudioClick(); });
    // The header avatar opens the avatar panel as well.
    if (Element* avatar = engine::FindOrReport(header.profile->GetElement(), lobby_names::kAvatar))
        avatar->AddComponent<engine::Button>().AddListener([&avatarManager] { avatarManager.TogglePanel(true); });

    BuildXpStars(root, xp, kGameButton);

    // Panels over the shared overlay; the back panel keeps itself on top.
    engine::Image& overlay = AddDarkOverlay(root);
    auto& panels = systems.AddComponent<PanelAnimations>();
    panels.mDarkOverlayBgImage = &overlay;
    panels.mAllPanelTransforms.push_back(&lobby_panels::BuildProfilePanel(root, profileManager));
    panels.mAllPanelTransforms.push_back(&lobby_panels::BuildAvatarPanel(root, avatarManager));
    panels.mAllPanelTransforms.push_back(&lobby_panels::BuildRatingPanel(root, rating));
    lobby_panels::BuildLevelUpPanel(root, xp);
    Element* backPanel = nullptr;
    AddBackPanel(root, false, &backPanel);
    panels.mAllPanelTransforms.push_back(backPanel);

    // The game's speed is the game's: the lobby's panels move at their own pace.
    engine::Engine::Current().SetTimeScale(1);
    DesktopExtras extras = AddDesktopExtras(root, panels);
    // The lobby's buttons are reached from the keyboard as the table's are (no row of cards).
    AddKeyboardFocus(root, nullptr);
    HowToPlayPanel& howToPlay = *extras.howToPlay;
    SettingsPanel& settings = *extras.settings;
    auto& rules = layout::AddButton(lobby, lobby_names::kHowToPlayButton, "button_blue", engine::Tr("HOW TO PLAY"), {150, 420},
                                    {360, 100}, [&howToPlay] { howToPlay.Open(); });
    auto& settingsButton = layout::AddButton(lobby, lobby_names::kSettingsButton, "button_blue", engine::Tr("SETTINGS"), {560, 420},
                                      {360, 100}, [&settings] { settings.Open(); });
    // A long word in another language ("EINSTELLUNGEN") is drawn smaller, not over the edge.
    for (engine::Button* b : {&rules, &settingsButton})
        if (engine::TextLabel* caption = layout::CaptionOf(*b)) caption->fitToWidth = true;
    settings.toggleSound = [&soundSwitch] { soundSwitch.OnAudioClick(); };
    extras.keys->newGame = startGame;  // Ctrl+N does what PLAY does
    if (options.offerHowToPlay) howToPlay.OfferOnFirstStart();

}

void RegisterLobbyScene(engine::Engine& engine, const LobbySceneOptions& options) {
    engine.RegisterScene(kLobbySceneName, [options](Element& root) { BuildLobbyScene(root, options); });
}
