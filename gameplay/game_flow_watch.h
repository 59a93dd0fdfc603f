// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GameFlowWatch: tells the engine's loops what the game is waiting for, so a table
// that can no longer move (a seat that never answers, a broken rule) is reported as
// "game stalled in round <r>, trick <t>" instead of waiting silently forever.
//
// The game waits for a person while the human seat has its turn, its trump panel or a
// trade open, and while the score card offers the next round. Every other wait of the
// flow is a timer or an animation; with none of those scheduled, the game is stuck.
#include <string>
#include <string_view>

#include "engine/core/flow_watch.h"

namespace game {

class GameManager;

class GameFlowWatch : public engine::FlowWatch {
  public:
    GameManager* mGameManager = nullptr;

    // From the controller's start to the end of the last round.
    bool Running() const override;
    bool AwaitsPerson() const override;
    std::string_view FlowName() const override { return "game"; }
    // "round 2, trick 4": the round in play, and the trick in play or next to be.
    std::string Where() const override;

    const char* TypeName() const override { return "GameFlowWatch"; }
};

}  // namespace game
