// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/desktop_extras.h"

#include "common/game_back_panel.h"
#include "common/game_settings.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/ads_sdk.h"
#include "gameplay/hand_manager.h"
#include "scenes/auto_play_lone_card.h"
#include "scenes/desktop_keys.h"
#include "scenes/game_scene.h"
#include "scenes/hand_hover.h"
#include "scenes/how_to_play_panel.h"
#include "scenes/keyboard_focus.h"
#include "scenes/last_trick_view.h"
#include "scenes/score_card_targets.h"
#include "scenes/trick_marks.h"
#include "scenes/service_layout.h"
#include "scenes/settings_panel.h"
#include "scenes/table_captions.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"
#include "scenes/scene_services_paths.h"

namespace game_paths = gamescene::paths;
namespace shared_paths = sceneservices::paths;
namespace shared_names = sceneservices::names;

namespace layout = services_layout;

namespace {
// The outer edge of "table_felt": bars beside the canvas continue the table.
constexpr engine::Color kFeltEdge{17 / 255.0f, 80 / 255.0f, 43 / 255.0f, 1};
}  // namespace

// Builds the panels first, because the promotion handler and the back panel's buttons open them.
// The returned pointers are how AddGameDesktopExtras attaches its own hooks to the settings and
// the keys.
DesktopExtras AddDesktopExtras(engine::Element& root, PanelAnimations& panels) {
    DesktopExtras out;
    engine::Engine::Current().GetPlatform().letterboxColor = kFeltEdge;
    out.howToPlay = &BuildHowToPlayPanel(root, panels);
    out.settings = &BuildSettingsPanel(root, panels);
    out.keys = &root.CreateChild("DesktopKeys").AddComponent<DesktopKeys>();
    // The house promotions point at what the game has: a click opens that place.
    if (engine::AdsSdk* ads = engine::Engine::Current().GetPlatform().ads) {
        // The handler is held by the platform's ads service, not by the scene, so it captures
        // nothing and looks the panels up at each click. When a panel does not exist at that
        // moment, the click does nothing.
        ads->SetPromotionHandler([](const std::string& promotion) {
            if (promotion == "banner_promo") {
                if (HowToPlayPanel* howToPlay = HowToPlayPanel::instance.Get()) howToPlay->Open();
            } else if (promotion == "interstitial_promo") {
                if (SettingsPanel* settings = SettingsPanel::instance.Get()) settings->Open();
            } else {
                engine::Log::Error("A promotion without a place to open: ", promotion);
            }
        });
    }
    // Without a back panel only its two buttons are left out; the panels and the keys are still
    // there.
    if (engine::Element* back = root.Find(shared_paths::kBackPanelPanel)) {
        // Copied into locals so that the click handlers hold the panel pointers themselves and not
        // a reference to "out", which is gone once this function returns.
        HowToPlayPanel* howToPlay = out.howToPlay;
        SettingsPanel* settings = out.settings;
        auto& rules = layout::AddButton(*back, shared_names::kHowToPlayButton, "button_blue", engine::Tr("HOW TO PLAY"), {-180, -190},
                                        {300, 90}, [howToPlay] { howToPlay->Open(); });
        auto& options = layout::AddButton(*back, shared_names::kSettingsButton, "button_blue", engine::Tr("SETTINGS"), {180, -190},
                                          {300, 90}, [settings] { settings->Open(); });
        // Smaller than the question's own buttons: these lead aside, not out.
        for (engine::Button* b : {&rules, &options})
        {
            engine::TextLabel* label = layout::CaptionOf(*b);
            if (!label) continue;
            label->fontSize = 30;
            // A translated caption can be longer than the English one, so the text has to adapt to
            // the button.
            label->fitToWidth = true;
        }
    }
    return out;
}

// Connects the shared extras to the running game, then adds what only the table needs. Most hooks
// set here hold a Ref and test it when called, because the scene's objects can go before whoever
// calls the hook.
void AddGameDesktopExtras(engine::Element& root, PanelAnimations& panels) {
    engine::Engine& engine = engine::Engine::Current();
    game_settings::ApplyStoredSpeed(engine);
    DesktopExtras extras = AddDesktopExtras(root, panels);
    extras.settings->appliesSpeedNow = true;
    engine::Element* managers = root.Find(game_paths::kManagers);
    if (game::HandManager* hand = managers ? managers->GetComponent<game::HandManager>() : nullptr) {
        // Reads the stored setting on every call, so the same function serves for the start of the
        // scene and for each later change in the settings.
        auto applyTrickStay = [ref = engine::Ref<game::HandManager>(hand), &engine] {
            if (game::HandManager* h = ref.Get())
                h->mFinishedTrickStay = game_settings::TrickStaySeconds(game_settings::ReadTrickStay(engine.Prefs()));
        };
        // The first call applies the stored stay now; the settings panel repeats it on a change.
        applyTrickStay();
        extras.settings->onTrickStayChanged = applyTrickStay;
    } else {
        engine::Log::Error("AddGameDesktopExtras: no HandManager under Managers; a finished trick keeps the usual stay");
    }
    // The score card's button tells whether the game has ended: while it is hidden, a game is in
    // progress. If the button cannot be found the game counts as in progress, so the keys ask once
    // too often and never lose a game unasked.
    engine::Ref<engine::Element> playAgain(root.Find(game_paths::kPlayAgainButton));
    extras.keys->gameInProgress = [playAgain] {
        const engine::Element* button = playAgain.Get();
        return !button || !button->ActiveInHierarchy();
    };
    // Captures nothing from the scene, since loading replaces the scene that this function was set
    // up in.
    extras.keys->newGame = [] { engine::Engine::Current().LoadScene(kGameSceneName); };
    // The engine outlives the scene: the question is asked only while its keys are there.
    engine.onCloseRequest = [keys = engine::Ref<DesktopKeys>(extras.keys)] {
        // When the keys are gone this answers false, the same answer AskBeforeClosing gives when
        // no question was put.
        DesktopKeys* k = keys.Get();
        return k && k->AskBeforeClosing();
    };
    // The question says whether the game can be continued, as it stands when asked.
    engine::Element* backPanel = root.Find(shared_paths::kBackPanel);
    engine::Element* message = root.Find(shared_paths::kBackPanelMessage);
    if (GameBackPanel* back = backPanel ? backPanel->GetComponent<GameBackPanel>() : nullptr; back && message) {
        back->onShowing = [keys = engine::Ref<DesktopKeys>(extras.keys),
                           label = engine::Ref<engine::TextLabel>(message->GetComponent<engine::TextLabel>())] {
            DesktopKeys* k = keys.Get();
            engine::TextLabel* text = label.Get();
            if (!k || !text) return;
            // A missing gameInProgress counts as playing here, so the text then speaks of the
            // running game and not of a finished one.
            const bool playing = !k->gameInProgress || k->gameInProgress();
            text->fitToWidth = true;
            // Once the game is over there is nothing left to continue.
            text->SetText(!playing                 ? engine::Tr("See you at the table again soon.")
                          : k->GameKeptForLater() ? engine::Tr("You can continue this game later.")
                                                  : engine::Tr("Leaving ends this game: it cannot be saved."));
        };
    }
    // These three come before the loop below, which finds table elements by path and silently
    // skips those not there yet. The loop reads the overlay's index anew for each element, because
    // every move can shift it.
    AddLastTrickView(root, panels);
    AddTrickMarks(root);
    AddScoreCardTargets(root);
    // The table's own additions lie on the table: under the shared overlay and every
    // panel above it (the score card covers them as it covers the cards).
    if (engine::Element* overlay = root.Find(shared_paths::kDarkOverlay))
        for (std::string_view path : {game_paths::kTrickWinningMark, game_paths::kTrickLeaderMark, game_paths::kTrickVerdict,
                                      game_paths::kLastTrickButton})
            if (engine::Element* e = root.Find(path)) e->SetSiblingIndex(overlay->SiblingIndex());
    AddKeyboardFocus(root, root.Find(game_paths::kHumanHand));
    AddHandHover(root, root.Find(game_paths::kHumanHand));
    AddTableCaptions(root);
    // Both fields are set only after AddComponent returns, so code that runs while the component
    // is being created cannot use them. Seat 0 is the person's.
    auto& lone = root.CreateChild(gamescene::names::kAutoPlayLoneCard).AddComponent<AutoPlayLoneCard>();
    lone.humanHand = root.Find(game_paths::kHumanHand);
    lone.turn = root.Find(game_paths::SeatTurnPath(0));
}
