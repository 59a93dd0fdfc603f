// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/score_card_manager.h"

#include <string>

#include "common/ad_manager.h"
#include "common/analytics_manager.h"
#include "common/game_text.h"
#include "common/panel_animations.h"
#include "common/player_profile.h"
#include "common/player_stats_manager.h"
#include "common/rating_flags.h"
#include "common/xp_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "gameplay/rules/game_result.h"
#include "gameplay/score_card_round_data_holder.h"
#include "engine/core/text_catalog.h"

namespace game {

using engine::Log;

namespace {
// Keeps the score card of one game. AddRoundScore appends a row and adds the round to the running
// totals, and OnRoundEnd then picks the buttons, books the result if the game is over and opens
// the card. The winner is worked out from those totals, so the last round has to be added before
// OnRoundEnd(true). The ways of opening and closing the card go through TogglePanel, which fades
// the dark backdrop alongside the panel.
constexpr float kDarkOverlayFadeDur = 0.35f;
}

// Writes the labels only; the totals themselves start at zero from their initializer in the
// header.
void ScoreCardManager::Start() {
    for (engine::TextLabel* label : mPlayerITotalScoreCountTexts)
        if (label) label->SetText("0");
}

void ScoreCardManager::SetShown(engine::Element* element, bool isShown) {
    if (element) element->SetActive(isShown);
}

void ScoreCardManager::SetDealNumber(std::uint64_t dealNumber) {
    if (mDealNumberText)
        mDealNumberText->SetText(engine::TrNumber("Deal\n%d", static_cast<long>(dealNumber)));
}

// The row and the totals are handled separately, so the totals still grow when the row template or
// its parent is not set. With totals 4, 2, 1 a round of 3, 0, 5 leaves 7, 2, 6.
void ScoreCardManager::AddRoundScore(const std::vector<int>& playerIScoreCount, int roundCount) {
    if (mScoreCardRoundDataHolderPr && mScoreRoundDataHolder) {
        engine::Element& row =
            GetEngine().Instantiate(*mScoreCardRoundDataHolderPr, *mScoreRoundDataHolder);
        row.SetActive(true);
        // A row without this component stays on the card but is left out of Rows().
        if (auto* holder = row.GetComponent<ScoreCardRoundDataHolder>()) {
            holder->Init(playerIScoreCount, roundCount);
            _rows.push_back(holder);
        }
        // Let the content scroll to the new row.
        if (mContentTrans) {
            // The content grows by one row plus one gap: at height 300, a row of 60 with spacing
            // 10 makes it 370.
            const float spacing = mLayoutGroup ? mLayoutGroup->spacing : 0;
            const engine::Vec2 size = mContentTrans->Size();
            mContentTrans->SetSize({size.x, size.y + row.Size().y + spacing});
        }
    }
    // Stops at the shorter list, so a round with fewer scores than seats leaves the remaining
    // totals unchanged. A total is updated even if its label is null.
    for (std::size_t i = 0; i < _playerITotalScoreCount.size() && i < playerIScoreCount.size();
         ++i) {
        _playerITotalScoreCount[i] += playerIScoreCount[i];
        if (i < mPlayerITotalScoreCountTexts.size() && mPlayerITotalScoreCountTexts[i])
            mPlayerITotalScoreCountTexts[i]->SetText(std::to_string(_playerITotalScoreCount[i]));
    }
}

// Call it once per finished game with isGameOver set, because each such call counts the statistics
// and XP again.
void ScoreCardManager::OnRoundEnd(bool isGameOver, Callback onNextRoundButtonClickCallback) {
    Log::Line("__SetProfile: _isPlayerProfilesSet = ", _isPlayerProfilesSet);
    SetShown(mNextRoundButtonGo, !isGameOver);
    SetShown(mLobbyButtonGo, isGameOver);
    SetShown(mPlayAgainButtonGo, isGameOver);
    SetShown(mContinueButtonGo, false);
    SetShown(mReviewButtonGo, true);
    _onNextRoundButtonClickCallback = std::move(onNextRoundButtonClickCallback);
    // Booking comes before the panel opens, so the title is already written when the card appears.
    if (isGameOver) BookGameResult();
    TogglePanel(true);
}

void ScoreCardManager::BookGameResult() {
    const int winner = GetGameWinner();
    if (PlayerStatsManager::instance)
        PlayerStatsManager::instance->AddStatistic(Statistics::GAME_COMPLETE, 1);
    const rules::GameResult result = rules::GetGameResult(winner);
    // Stored before mOnGameBooked runs at the end, so that callback can already read
    // BookedResult().
    _bookedResult = result;
    if (PlayerStatsManager::instance)
        PlayerStatsManager::instance->BookLevelGame(mOpponentLevel, result.isWin);
    if (result.isWin) {
        if (PlayerStatsManager::instance)
            PlayerStatsManager::instance->AddStatistic(Statistics::GAME_WIN, 1);
        if (AnalyticsManager::instance)
            AnalyticsManager::instance->LogEvent(EventNames::GAME_WIN);
        // The lobby's rating prompt waits for a won game.
        RatingFlags::RecordGameWon();
    }
    if (XpSystem::instance) XpSystem::instance->AddXpCount(result.xp);
    if (mScoreCardTopText) mScoreCardTopText->SetText(engine::Tr(std::string(result.title)));
    if (AdManager::instance) AdManager::instance->ShowInterstitialAd();
    if (mOnGameBooked) mOnGameBooked();
}

int ScoreCardManager::GetGameWinner() const {
    return rules::GetGameWinner(_playerITotalScoreCount);
}

void ScoreCardManager::TogglePanel(bool isActive) {
    // The names and avatars are copied from the table on the first opening only; later openings
    // reuse them.
    if (isActive && !_isPlayerProfilesSet) {
        for (std::size_t i = 0;
             i < mScoreCardPlayerProfiles.size() && i < mGamePlayerProfiles.size(); ++i) {
            PlayerProfile* header = mScoreCardPlayerProfiles[i];
            const PlayerProfile* seat = mGamePlayerProfiles[i];
            if (!header || !seat) continue;
            Log::Line("__SetProfile: mScoreCardPlayerProfiles[i] = ", *header);
            Log::Line("__SetProfile: mGamePlayerProfiles[i].playerNameText.text = ",
                      seat->playerNameText->text);
            header->SetProfile(seat->playerAvatarImage->sprite, seat->playerNameText->text);
        }
        _isPlayerProfilesSet = true;
    }

    if (mScoreCardDarkOverlayCg) {
        // A new toggle replaces a fade still running, so a late fade-out never hides
        // a backdrop that was just shown again.
        _darkOverlayTween.Kill();
        engine::FadeGroup* overlay = mScoreCardDarkOverlayCg;
        if (isActive) {
            // Only a hidden backdrop starts from alpha 0. One caught halfway through a fade-out,
            // say at 0.4, rises from there to 1 without a jump.
            if (!overlay->GetElement().ActiveSelf()) {
                overlay->SetAlpha(0);
                overlay->GetElement().SetActive(true);
            }
            _darkOverlayTween = engine::Tweens().Fade(*overlay, 1, kDarkOverlayFadeDur);
        } else {
            _darkOverlayTween =
                engine::Tweens().Fade(*overlay, 0, kDarkOverlayFadeDur).OnComplete([overlay] {
                    overlay->GetElement().SetActive(false);
                });
        }
    }
    if (PanelAnimations::instance && mScoreCardCg)
        PanelAnimations::instance->TogglePanel(*mScoreCardCg, isActive, false);
}

// Opens the card for a look without ending a round: Continue just closes it. OnRoundEnd sets these
// three buttons again, so the two forms do not mix.
void ScoreCardManager::ShowScoreCard() {
    TogglePanel(true);
    SetShown(mNextRoundButtonGo, false);
    SetShown(mReviewButtonGo, false);
    SetShown(mContinueButtonGo, true);
}

void ScoreCardManager::HideScoreboard() {
    TogglePanel(false);
}

void ScoreCardManager::OnContinueButtonClick() {
    TogglePanel(false);
}

void ScoreCardManager::OnNextRoundButtonClick() {
    // The action runs once: a second press while the card slides away must not start
    // a second round on top of the first.
    Callback action = std::move(_onNextRoundButtonClickCallback);
    // Cleared before the action runs, not after: if the action leads to another OnRoundEnd, the
    // callback stored there must survive.
    _onNextRoundButtonClickCallback = nullptr;
    if (action) action();
    TogglePanel(false);
}

void ScoreCardManager::OnPlayAgainButtonClick() {
    GetEngine().LoadScene("GameScene");
}

void ScoreCardManager::OnReviewButtonClick() {
    if (mOnReviewButtonClick) mOnReviewButtonClick();
}

void ScoreCardManager::OnLobbyButtonClick() {
    GetEngine().LoadScene("LobbyScene");
}

}  // namespace game
