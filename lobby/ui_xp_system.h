// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lobby's level and XP bar, and the reward animation of XP earned since the lobby
// last showed it: stars fly to the bar, the bar counts up, and across a level boundary
// the level-up panel opens, fills to the boundary, fills on into the new level and
// closes. The before-game value is settled once the gain has been seen.
#include <cstdint>
#include <functional>
#include <vector>

#include "common/game_text.h"
#include "common/xp_system.h"
#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/widgets.h"

class UIXpSystem : public engine::Component {
public:
    XpSystem* _xpSystem = nullptr;
    std::vector<engine::Element*> _xpStarList;
    std::vector<int32_t> targetXpToNextLevel;   // the level table (scene data)
    std::vector<int32_t> _targetXpToNextLevel;  // cumulative, built at lobby start
    engine::Animator* levelUpPanelAnimator = nullptr;
    engine::Element* levelUpPanelClickHandlerGo = nullptr;
    engine::Element* xpStarParentTrans = nullptr;
    engine::Element* xpStarPrTrans = nullptr;
    engine::Element* xpInitPosTrans = nullptr;
    engine::Element* xpTargetPosTrans = nullptr;
    engine::Element* levelUpXpSliderTrans = nullptr;
    engine::Image* levelUpBackgroundDarkOverlay = nullptr;
    engine::Element* levelUpHolderGo = nullptr;
    engine::Slider* levelUpXpSlider = nullptr;
    engine::Slider* xpSlider = nullptr;
    engine::TextLabel* levelUpCurrByTargetXpCount = nullptr;
    engine::TextLabel* currByTargetXpCount = nullptr;
    engine::TextLabel* xpLevelCount = nullptr;
    GameText* levelUpAfterLvlCountText = nullptr;
    GameText* levelUpBeforeLvlCountText = nullptr;
    int32_t _xpCount = 0;
    int32_t maxXpStarCount = 100;
    float levelUpXpAddTime = 0.5f;
    float levelUpXpAddDelay = 1.5f;
    float levelUpXpCompleteWaitTime = 1.75f;
    float levelUpAnimationFinishDelay = 3.5f;
    float xpAddDelay = 0.035f;
    // The most steps one count-up takes after its first (a larger gain skips totals),
    // bounded as the star count is, so a forged total cannot stall the lobby.
    int32_t maxXpCountUpSteps = 100;
    // Scene wiring: called once the lobby shows the XP as it is now, after the
    // count-up and the level-up panel's closing when there was XP to add (the lobby
    // opens the rating prompt then, rather than under the level-up panel).
    std::function<void()> onXpShown;
    bool _isLevelUpXpChanging = false;
    bool _xpShownReported = false;

    // The table the app ships with: 0, 10, 15, 20, ... (a pleasant, slowly growing pace).
    static std::vector<int32_t> DefaultLevelTable();

    void Start() override;
    void OnApplicationQuit() override;

    void SetXpCountInUI(engine::Slider& slider, engine::TextLabel* levelCountText,
                        engine::TextLabel& currByTargetText, int32_t xpCount, float duration);
    void SetXpCountInUI(int32_t xpCount, float duration);
    void OnXpChange(int32_t xpBeforeGame);
    void ShowXpStars(int32_t xpChangeCount, std::function<void()> callback);
    void MoveXpToSlider(engine::Vec3 initPosition, int32_t amount, engine::Vec3 targetPosition,
                        std::function<void()> callback, float initPosGap, float scaleDur,
                        float initAndTargetPosMinGap, float minMoveDurToTarget,
                        float maxMoveDurToTarget);
    void HideLevelUpAnimation();
    void SaveXpBeforeGame();

    // The level index of an XP total over the cumulative table (public for tests).
    int32_t GetLevelCount(int32_t xpCount, bool isLevelUp) const;
    // Builds the cumulative table from the level table (done at lobby start).
    void BuildCumulativeTable();

    const char* TypeName() const override { return "UIXpSystem"; }

private:
    void XpShown();  // runs onXpShown, once
    int32_t GetLevelCount(const std::string& xpKey) const;
    // GetLevelCount without its log lines.
    int32_t LevelOf(int32_t xpCount, bool isLevelUp) const;
    // Sets the labels and the slider for a total at a level, writing nothing to the log.
    void DrawXp(engine::Slider& slider, engine::TextLabel* levelCountText, engine::TextLabel& currByTargetText,
                int32_t xpCount, int32_t level);
    void MakeXpHigher(int32_t fromXp, int32_t toXp, bool isLevelUp, float duration);
    // The number of steps after the first that a count-up over `span` XP takes.
    int32_t CountUpSteps(int64_t span) const;
    void DoLevelUpAnimation(int32_t prevLvl, int32_t currLvl, int32_t fromXp, int32_t toXp);
    void MakeStarPool();
};
