// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rating prompt: a row of stars; a high rating opens the store listing, a low one
// a feedback form. Shown on its own once per install after a won game.
#include <cstdint>
#include <string>
#include <vector>

#include "common/rating_flags.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/widgets.h"

class RatingManager : public engine::Component {
public:
    std::vector<engine::Image*> mRatingIStarImages;
    std::vector<engine::TextLabel*> mRatingITexts;
    engine::FadeGroup* mPanelCg = nullptr;
    engine::SpriteAsset mStarEnabledImage{"rating_star_on"};
    engine::SpriteAsset mStarDisabledImage{"rating_star_off"};
    engine::Color mEnabledRatingTextColor{1.0f, 0.8f, 0.2f, 1};
    engine::Color mDisabledRatingTextColor{0.6f, 0.6f, 0.6f, 1};

    // Links (settings of the build; https only): a high rating opens the rating link
    // (the project's page by default), a low one the feedback link (its issue tracker).
    std::string mRatingLink = QUORVEL_RATE_LINK;
    std::string mFeedbackFormLink = QUORVEL_FEEDBACK_LINK;

    // Scene configuration: whether the lobby start runs ShowRatingPanelIfRequired.
    bool mShowIfRequiredOnStart = true;

    // Called by the game when the human seat wins.
    static void RecordGameWon() { RatingFlags::RecordGameWon(); }

    void Start() override;
    void ShowRatingPanelIfRequired();
    void ShowRatingPanel(bool isForced);
    void HideRatingPanel();
    void OnRatingClick(int32_t ratingIndex);
    void OnSubmitClick();

    int32_t SelectedRatingIndex() const { return _selectedRatingIndex; }
    std::string StoreListingLink() const;

    const char* TypeName() const override { return "RatingManager"; }

private:
    void ToggleRatingI(int32_t ratingIndex, bool isOn);
    void TogglePanel(bool isOn);
    void OpenLink(const std::string& url);

    int32_t _selectedRatingIndex = 0;
};
