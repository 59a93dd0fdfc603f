// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ScoreCardManager: the game's score card. One row per finished round, a running
// total per seat, and a title. Between rounds it opens with a next-round button;
// after the sixth round in its game-over form, where it books the game's statistics
// and XP, shows an interstitial and offers play again or the lobby.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/opponent_level.h"
#include "engine/core/component.h"
#include "engine/core/tween.h"
#include "engine/core/widgets.h"
#include "gameplay/callback.h"
#include "gameplay/rules/game_result.h"

class GameText;
class PlayerProfile;

namespace game {

class ScoreCardRoundDataHolder;

class ScoreCardManager : public engine::Component {
  public:
    std::vector<PlayerProfile*> mScoreCardPlayerProfiles;
    std::vector<PlayerProfile*> mGamePlayerProfiles;
    std::vector<engine::TextLabel*> mPlayerITotalScoreCountTexts;
    std::vector<int> _playerITotalScoreCount{0, 0, 0};
    engine::FadeGroup* mScoreCardDarkOverlayCg = nullptr;
    engine::FadeGroup* mScoreCardCg = nullptr;
    engine::VerticalLayoutGroup* mLayoutGroup = nullptr;
    engine::Element* mScoreRoundDataHolder = nullptr;
    // The row template: an element whose prefab builds a fresh row.
    engine::Element* mScoreCardRoundDataHolderPr = nullptr;
    GameText* mScoreCardTopText = nullptr;
    // The level the computer seats of this table play at: a finished game is booked
    // under it too.
    OpponentLevel mOpponentLevel = OpponentLevel::Normal;
    // "Deal n": the number that replays this game.
    engine::TextLabel* mDealNumberText = nullptr;
    engine::Element* mContentTrans = nullptr;
    engine::Element* mContinueButtonGo = nullptr;
    engine::Element* mNextRoundButtonGo = nullptr;
    engine::Element* mLobbyButtonGo = nullptr;
    engine::Element* mPlayAgainButtonGo = nullptr;
    // Opens the finished round's review; offered between rounds and at the game's end.
    engine::Element* mReviewButtonGo = nullptr;
    Callback mOnReviewButtonClick;
    // Called once the finished game is booked.
    Callback mOnGameBooked;
    Callback _onNextRoundButtonClickCallback;
    bool _isPlayerProfilesSet = false;

    // Scene start: every total reads "0".
    void Start() override;

    void SetDealNumber(std::uint64_t dealNumber);
    void AddRoundScore(const std::vector<int>& playerIScoreCount, int roundCount);
    void OnRoundEnd(bool isGameOver, Callback onNextRoundButtonClickCallback);
    // The winning seat, or -1 for a draw that involves the human seat.
    int GetGameWinner() const;
    void TogglePanel(bool isActive);
    void ShowScoreCard();
    void HideScoreboard();

    void OnContinueButtonClick();
    void OnNextRoundButtonClick();
    void OnPlayAgainButtonClick();
    void OnLobbyButtonClick();
    void OnReviewButtonClick();

    const std::vector<ScoreCardRoundDataHolder*>& Rows() const { return _rows; }
    // The game's result once it is booked (the title shows it in the reader's language).
    const std::optional<rules::GameResult>& BookedResult() const { return _bookedResult; }
    const char* TypeName() const override { return "ScoreCardManager"; }

  private:
    void BookGameResult();
    static void SetShown(engine::Element* element, bool isShown);

    std::vector<ScoreCardRoundDataHolder*> _rows;
    std::optional<rules::GameResult> _bookedResult;
    engine::Tween _darkOverlayTween;
};

}  // namespace game
