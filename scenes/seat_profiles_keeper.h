// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SeatProfilesKeeper: a continued game shows the same opponents. The computer seats
// draw their picture and name when the scene starts; in the first frame this keeps
// what they drew with the saved game, or, when the game is a continued one, gives
// them back what was kept when it began.
#include <array>

#include "engine/core/component.h"
#include "gameplay/rules/trick_rules.h"

namespace game {
class GameManager;
}  // namespace game
class PlayerProfile;

inline constexpr const char* kSavedSeatProfilesKey = "SavedGameSeats";

class SeatProfilesKeeper : public engine::Component {
  public:
    game::GameManager* mGameManager = nullptr;
    std::array<PlayerProfile*, rules::kSeatCount> mSeatProfiles{};

    void Awake() override { WantUpdates(); }
    void Update() override;
    const char* TypeName() const override { return "SeatProfilesKeeper"; }

  private:
    bool _done = false;
};
