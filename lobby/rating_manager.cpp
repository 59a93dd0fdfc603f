// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/rating_manager.h"

#include "common/analytics_manager.h"
#include "common/panel_animations.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/share_sheet.h"

using engine::Log;

std::string RatingManager::StoreListingLink() const {
    return mRatingLink;
}

void RatingManager::Start() {
    if (mShowIfRequiredOnStart) ShowRatingPanelIfRequired();
}

void RatingManager::ShowRatingPanelIfRequired() {
    engine::PrefsStore& prefs = GetEngine().Prefs();
    int32_t shown = prefs.GetInt(RatingFlags::kIsRatingForcefullyShownKey, 0);
    Log::Line("__ShowRatingPanelIfRequired: IsRatingForcefullyShown = ", shown);
    int32_t won = prefs.GetInt(RatingFlags::kIsGameWonKey, 0);
    Log::Line("__ShowRatingPanelIfRequired: IsGameWon = ", won);
    if (shown == 0 && won == 1) {
        ShowRatingPanel(false);
        prefs.SetInt(RatingFlags::kIsRatingForcefullyShownKey, 1);
    }
}

void RatingManager::ShowRatingPanel(bool) {
    // Already up (the player pressed RATE US before the prompt after a first win came):
    // the stars the player may have touched stay as they are.
    if (PanelAnimations* panels = PanelAnimations::instance.Get(); panels && mPanelCg && panels->IsPanelOpen(*mPanelCg))
        return;
    for (size_t i = 0; i < mRatingIStarImages.size(); ++i) ToggleRatingI(static_cast<int32_t>(i), false);
    _selectedRatingIndex = -1;
    TogglePanel(true);
}

void RatingManager::HideRatingPanel() { TogglePanel(false); }

void RatingManager::OnRatingClick(int32_t ratingIndex) {
    for (size_t i = 0; i < mRatingIStarImages.size(); ++i)
        ToggleRatingI(static_cast<int32_t>(i), static_cast<int32_t>(i) <= ratingIndex);
    _selectedRatingIndex = ratingIndex;
}

void RatingManager::OnSubmitClick() {
    if (_selectedRatingIndex == -1) return;
    int32_t rating = _selectedRatingIndex + 1;
    Log::Line("__OnSubmitClick: Rating = ", rating);
    AnalyticsManager* analytics = AnalyticsManager::instance.Get();
    if (rating <= 3) {
        if (analytics) analytics->LogEvent(EventNames::BAD_RATING);
        OpenLink(mFeedbackFormLink);
    } else {
        if (analytics) analytics->LogEvent(EventNames::GOOD_RATING);
        OpenLink(StoreListingLink());
    }
    TogglePanel(false);
}

void RatingManager::ToggleRatingI(int32_t ratingIndex, bool isOn) {
    auto i = static_cast<size_t>(ratingIndex);
    if (ratingIndex < 0) return;
    if (i < mRatingIStarImages.size() && mRatingIStarImages[i])
        mRatingIStarImages[i]->SetSprite(isOn ? mStarEnabledImage : mStarDisabledImage);
    if (i < mRatingITexts.size() && mRatingITexts[i])
        mRatingITexts[i]->SetColor(isOn ? mEnabledRatingTextColor : mDisabledRatingTextColor);
}

void RatingManager::TogglePanel(bool isOn) {
    if (PanelAnimations* panels = PanelAnimations::instance.Get(); panels && mPanelCg)
        panels->TogglePanel(*mPanelCg, isOn, true);
}

void RatingManager::OpenLink(const std::string& url) {
    if (engine::UrlOpener* opener = GetEngine().GetPlatform().urlOpener) opener->Open(url);
}
