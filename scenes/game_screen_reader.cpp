// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/game_screen_reader.h"

#include "gameplay/rules/value_cards.h"
#include "scenes/game_scene_paths.h"
#include "scenes/scene_services_paths.h"

namespace paths = gamescene::paths;
namespace services = sceneservices::paths;

namespace {
// Looks up the elements of a scene by path once and keeps them while that scene lasts. A living
// anchor ends Refresh at once; otherwise the managers element, or failing that the back panel,
// shows that the scene is worth reading, and a complete new GameScreen replaces the previous one.
constexpr int kHumanSeat = GameScreen::kHumanSeat;
}  // namespace

GameScreenReader::Reading GameScreenReader::Refresh(engine::Element& root) {
    // The weak anchor reads as empty once its element is gone, so this one test covers both the
    // first call and a change of scene.
    if (anchor_) return Reading::Same;
    engine::Element* managers = root.Find(paths::kManagers);
    engine::Element* anchor = managers ? managers : root.Find(services::kBackPanel);
    // Nothing is stored on this path: Screen() keeps the previous reading and the next call
    // searches again.
    if (!anchor) return Reading::None;
    const auto find = [&root](std::string_view path) { return engine::Ref<engine::Element>(root.Find(path)); };
    GameScreen s;
    s.managers = managers;
    s.cardToolkit = find(paths::kCardToolkit);
    s.backPanel = find(services::kBackPanelPanel);
    s.quitButton = find(services::kQuitButton);
    s.stayButton = find(services::kStayButton);
    s.scoreCard = find(paths::kScoreCard);
    s.scoreCardTitleText = find(paths::kScoreCardTitleText);
    s.nextRound = find(paths::kNextRoundButton);
    s.continueButton = find(paths::kContinueButton);
    s.lobbyButton = find(paths::kLobbyButton);
    s.playAgain = find(paths::kPlayAgainButton);
    s.trumpPanel = find(paths::kTrumpPanel);
    s.confirm = find(paths::kTrumpConfirmButton);
    // Pushed whether found or not, so that the index stays equal to the suit.
    for (int suit = 0; suit < vcards::kSuitCount; ++suit) {
        s.suitButtons.push_back(find(paths::TrumpSuitPath(suit)));
        s.ticks.push_back(find(paths::TrumpTickPath(suit)));
    }
    s.tradingPanel = find(paths::kTradingPanel);
    s.humanSeat = find(paths::SeatPath(kHumanSeat));
    s.humanLayer = find(paths::kHumanHandLayer);
    s.humanHand = find(paths::kHumanHand);
    s.turn = find(paths::SeatTurnPath(kHumanSeat));
    s.trump = find(paths::kTrump);
    s.trumpIcon = find(paths::kTrumpIcon);
    s.trickArea = find(paths::kTrickArea);
    screen_ = std::move(s);
    anchor_ = anchor;
    return Reading::Fresh;
}
