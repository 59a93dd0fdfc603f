// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The elements of "GameScene" that a person looks at to play: the panels that may be
// up, their buttons, the human's row, the turn shine, the trump indicator and the
// trick. Whatever plays or inspects the game from outside (the autopilot, the
// click-target hook of the desktop app, tests) reads the screen through one of these
// instead of finding paths itself.
//
// The elements are read once per scene and held as weak references: when the scene
// they came from is gone, the next Refresh reads the new one. An element the scene
// does not have (a computer seat 0 has no trump panel) stays empty; callers check.
// Another scene with the shared back panel ("LobbyScene") reads as a screen with the
// back panel only.
#include <vector>

#include "engine/core/element.h"
#include "engine/core/object.h"

struct GameScreen {
    static constexpr int kHumanSeat = 0;

    engine::Ref<engine::Element> managers;  // empty in a scene that is no game scene
    engine::Ref<engine::Element> cardToolkit;
    engine::Ref<engine::Element> backPanel, quitButton, stayButton;
    engine::Ref<engine::Element> scoreCard, scoreCardTitleText, nextRound, continueButton, lobbyButton, playAgain;
    engine::Ref<engine::Element> trumpPanel, confirm;
    std::vector<engine::Ref<engine::Element>> suitButtons, ticks;  // in suit order
    engine::Ref<engine::Element> tradingPanel;
    engine::Ref<engine::Element> humanSeat;   // "Seat0", where the human seat's component is
    engine::Ref<engine::Element> humanLayer;  // the layer of the human's row (and the trading partner's)
    engine::Ref<engine::Element> humanHand;   // the human's row of cards
    engine::Ref<engine::Element> turn;        // the human seat's turn shine
    engine::Ref<engine::Element> trump, trumpIcon, trickArea;

    bool IsGameScene() const { return static_cast<bool>(managers); }
    engine::Element* SuitButton(int suit) const { return At(suitButtons, suit); }
    engine::Element* Tick(int suit) const { return At(ticks, suit); }

  private:
    static engine::Element* At(const std::vector<engine::Ref<engine::Element>>& refs, int i) {
        return i >= 0 && static_cast<std::size_t>(i) < refs.size() ? refs[static_cast<std::size_t>(i)].Get() : nullptr;
    }
};

class GameScreenReader {
  public:
    enum class Reading {
        None,   // neither a game scene nor one with the back panel
        Same,   // the scene read before is still there
        Fresh,  // a scene read for the first time
    };

    // Reads the scene under `sceneRoot` unless the one read before still stands.
    Reading Refresh(engine::Element& sceneRoot);
    // Valid after a Refresh that did not answer None.
    const GameScreen& Screen() const { return screen_; }

  private:
    GameScreen screen_;
    // The element whose life is the reading's: the managers, else the back panel.
    engine::Ref<engine::Element> anchor_;
};
