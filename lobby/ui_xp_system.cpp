// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/ui_xp_system.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using engine::Log;
using engine::Vec3;

namespace {
std::string ListText(const std::vector<int32_t>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(list[i]);
    }
    return out + "]";
}
}  // namespace

std::vector<int32_t> UIXpSystem::DefaultLevelTable() {
    // Level 0 starts at 0 XP; each later level asks 5 XP more than the one before
    // (10, 15, 20, ...), about three to five games per level early on.
    std::vector<int32_t> table{0};
    for (int32_t level = 1; level < 60; ++level) table.push_back(5 * (level + 1));
    return table;
}

void UIXpSystem::BuildCumulativeTable() {
    _targetXpToNextLevel.clear();
    int32_t sum = 0;
    for (size_t i = 0; i < targetXpToNextLevel.size(); ++i) {
        sum += targetXpToNextLevel[i];
        Log::Line("__XPLevel: Level ", i, " total target XP is ", sum);
        _targetXpToNextLevel.push_back(sum);
    }
}

void UIXpSystem::MakeStarPool() {
    _xpStarList.clear();
    if (!xpStarPrTrans || !xpStarParentTrans) return;
    for (int32_t k = 0; k < maxXpStarCount; ++k) {
        engine::Element& star = GetEngine().Instantiate(*xpStarPrTrans, *xpStarParentTrans);
        star.SetName("XpStar" + std::to_string(k));
        star.SetActive(false);
        _xpStarList.push_back(&star);
    }
}

void UIXpSystem::Start() {
    _xpSystem = XpSystem::instance.Get();
    MakeStarPool();
    BuildCumulativeTable();
    int32_t xpBeforeGame = _xpSystem ? _xpSystem->GetXp(_xpSystem->xpBeforeGameKey) : 0;
    _xpCount = _xpSystem ? _xpSystem->GetXp(_xpSystem->xpCountKey) : 0;
    Log::Line("__XP: xpBeforeGame = ", xpBeforeGame);
    Log::Line("__XP: _xpCount = ", _xpCount);
    if (!xpSlider || !currByTargetXpCount) {
        XpShown();
        return;
    }
    // XP is never taken away, so a before-game value above the total can only be a
    // damaged entry: show the total as it is and settle, rather than animating a loss.
    if (xpBeforeGame >= _xpCount) {
        SetXpCountInUI(*xpSlider, xpLevelCount, *currByTargetXpCount, _xpCount, 0);
        SaveXpBeforeGame();
        XpShown();
    } else {
        SetXpCountInUI(*xpSlider, xpLevelCount, *currByTargetXpCount, xpBeforeGame, 0);
        OnXpChange(xpBeforeGame);
    }
}

void UIXpSystem::OnApplicationQuit() { SaveXpBeforeGame(); }

void UIXpSystem::XpShown() {
    if (_xpShownReported) return;
    _xpShownReported = true;
    if (onXpShown) onXpShown();
}

void UIXpSystem::SaveXpBeforeGame() {
    if (XpSystem* store = _xpSystem ? _xpSystem : XpSystem::instance.Get()) store->SaveXpBeforeGame();
}

int32_t UIXpSystem::GetLevelCount(int32_t xp, bool isLevelUp) const {
    const std::vector<int32_t>& c = _targetXpToNextLevel;
    Log::Line("_targetXpToNextLevel = ", ListText(c));
    Log::Line("_targetXpToNextLevel.Count = ", c.size());
    return LevelOf(xp, isLevelUp);
}

int32_t UIXpSystem::LevelOf(int32_t xp, bool isLevelUp) const {
    const std::vector<int32_t>& c = _targetXpToNextLevel;
    auto n = static_cast<int32_t>(c.size());
    if (n == 0) return 0;
    if (xp > c[n - 1]) return n - 1;
    for (int32_t i = 0; i + 1 < n; ++i) {
        // In level-up mode a total exactly on a threshold stays in the level below,
        // drawn with a full bar.
        if (isLevelUp ? xp <= c[i + 1] : xp < c[i + 1]) return i;
    }
    return n - 1;
}

int32_t UIXpSystem::GetLevelCount(const std::string& xpKey) const {
    XpSystem* store = _xpSystem ? _xpSystem : XpSystem::instance.Get();
    return GetLevelCount(store ? store->GetXp(xpKey) : 0, false);
}

void UIXpSystem::SetXpCountInUI(engine::Slider& slider, engine::TextLabel* levelCountText,
                                engine::TextLabel& currByTargetText, int32_t xpCount, float) {
    if (_targetXpToNextLevel.empty() || targetXpToNextLevel.empty()) return;
    int32_t level = GetLevelCount(xpCount, _isLevelUpXpChanging);
    int32_t current = xpCount - _targetXpToNextLevel[static_cast<size_t>(level)];
    Log::Line("__SetXpCountInUI: slider = ", slider.GetElement().Name());
    Log::Line("__SetXpCountInUI: currXpOfLevel = ", current);
    Log::Line("__SetXpCountInUI: currByTargetText = ", currByTargetText.GetElement().Name());
    Log::Line("__SetXpCountInUI: ");
    DrawXp(slider, levelCountText, currByTargetText, xpCount, level);
}

void UIXpSystem::DrawXp(engine::Slider& slider, engine::TextLabel* levelCountText, engine::TextLabel& currByTargetText,
                        int32_t xpCount, int32_t level) {
    const std::vector<int32_t>& c = _targetXpToNextLevel;
    const std::vector<int32_t>& t = targetXpToNextLevel;
    if (c.empty() || t.empty()) return;
    auto n = static_cast<int32_t>(c.size());
    int32_t current = xpCount - c[static_cast<size_t>(level)];
    int32_t target = level < n - 1 ? t[static_cast<size_t>(level + 1)] : t[static_cast<size_t>(n - 1)];
    if (levelCountText) levelCountText->SetText(std::to_string(level));
    currByTargetText.SetText(std::to_string(current) + " / " + std::to_string(target));
    slider.SetMinValue(0);
    slider.SetMaxValue(static_cast<float>(target));
    slider.SetValue(static_cast<float>(current));
}

void UIXpSystem::SetXpCountInUI(int32_t xpCount, float duration) {
    if (xpSlider && currByTargetXpCount) SetXpCountInUI(*xpSlider, xpLevelCount, *currByTargetXpCount, xpCount, duration);
}

void UIXpSystem::OnXpChange(int32_t xpBeforeGame) {
    int32_t prevLvl = GetLevelCount(xpBeforeGame, false);
    int32_t currLvl = GetLevelCount(_xpCount, false);
    Log::Line("__XP: Fly xp stars then start adding");
    engine::Ref<UIXpSystem> self(this);
    const int64_t gain = int64_t{_xpCount} - xpBeforeGame;  // a forged pair may not fit 32 bits
    ShowXpStars(static_cast<int32_t>(std::min<int64_t>(gain, INT32_MAX)), [self, prevLvl, currLvl, xpBeforeGame, gain] {
        UIXpSystem* ui = self.Get();
        if (!ui) return;
        Log::Line("__XP: Start adding");
        if (prevLvl == currLvl) {
            ui->MakeXpHigher(xpBeforeGame, ui->_xpCount, false, 0);
            // The count-up's last step comes that many steps later.
            engine::Tweens().Delay(*ui, static_cast<float>(ui->CountUpSteps(gain)) * ui->xpAddDelay,
                                   [self] {
                                       if (UIXpSystem* u = self.Get()) u->XpShown();
                                   });
        } else {
            ui->DoLevelUpAnimation(prevLvl, currLvl, xpBeforeGame, ui->_xpCount);
        }
    });
}

void UIXpSystem::ShowXpStars(int32_t xpChangeCount, std::function<void()> callback) {
    if (!xpInitPosTrans || !xpTargetPosTrans) return;
    MoveXpToSlider(xpInitPosTrans->LocalPosition(), xpChangeCount, xpTargetPosTrans->LocalPosition(),
                   std::move(callback), 1, 0.5f, 50, 1.4f, 2.4f);
}

void UIXpSystem::MoveXpToSlider(Vec3 init, int32_t amount, Vec3 target, std::function<void()> callback,
                                float initPosGap, float scaleDur, float initAndTargetPosMinGap,
                                float minMoveDurToTarget, float maxMoveDurToTarget) {
    int32_t stars = amount < 1 ? 1 : std::min(amount, maxXpStarCount);
    stars = std::min(stars, static_cast<int32_t>(_xpStarList.size()));
    // One callback for all the stars: the first to land runs it.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    engine::Random& random = GetEngine().GetRandom();
    auto& tweens = engine::Tweens();
    float gap = initPosGap, minGap = initAndTargetPosMinGap;
    for (int32_t k = 0; k < stars; ++k) {
        engine::Element& star = *_xpStarList[static_cast<size_t>(k)];
        Vec3 scatter{random.Range(init.x + gap, init.x - gap), random.Range(init.y + gap, init.y - gap), 0};
        Vec3 bend{random.Range(std::min(init.x, target.x) - minGap, std::max(init.x, target.x)) + minGap,
                  random.Range(std::min(init.y, target.y) + minGap, std::max(init.y, target.y) - minGap), 0};
        star.SetLocalPosition(init);
        star.SetLocalScale({0, 0, 0});
        star.SetActive(true);
        tweens.Scale(star, 1.0f, scaleDur);
        tweens.LocalPos(star, scatter, scaleDur).SetDelay(scaleDur * 0.5f);

        float flight = random.Range(minMoveDurToTarget, maxMoveDurToTarget);
        engine::Sequence sequence = tweens.MakeSequence(star);
        sequence.Append(tweens.LocalPath(star, {bend, target}, flight, 10).SetEase(engine::Ease::InExpo));
        sequence.SetDelay(scaleDur);
        engine::Ref<engine::Element> starRef(star);
        sequence.OnComplete([starRef, shared] {
            if (engine::Element* s = starRef.Get()) s->SetActive(false);
            if (*shared) {
                auto run = std::move(*shared);
                *shared = nullptr;
                run();
            }
        });
    }
}

int32_t UIXpSystem::CountUpSteps(int64_t span) const {
    if (span <= 0) return 0;
    return static_cast<int32_t>(std::min<int64_t>(span, std::max(1, maxXpCountUpSteps)));
}

void UIXpSystem::MakeXpHigher(int32_t fromXp, int32_t toXp, bool isLevelUp, float duration) {
    const int64_t span = int64_t{toXp} - fromXp;
    const int32_t steps = CountUpSteps(span);
    float step = duration != 0 ? (steps ? duration / static_cast<float>(steps) : 0) : xpAddDelay;
    Log::Line("__XP: fromXp = ", fromXp);
    Log::Line("__XP: toXp = ", toXp);
    if (toXp < fromXp) return;
    engine::Ref<UIXpSystem> self(this);
    auto draw = [self, isLevelUp](int32_t x) {
        UIXpSystem* ui = self.Get();
        if (!ui) return;
        if (isLevelUp) {
            if (ui->levelUpXpSlider && ui->levelUpCurrByTargetXpCount)
                ui->SetXpCountInUI(*ui->levelUpXpSlider, nullptr, *ui->levelUpCurrByTargetXpCount, x, 0);
        } else {
            ui->SetXpCountInUI(x, 0);
        }
    };
    // One total per step; a gain of more steps than allowed skips totals evenly and
    // still ends on toXp.
    for (int32_t k = 0; k <= steps; ++k) {
        const auto x = static_cast<int32_t>(fromXp + (steps ? span * k / steps : 0));
        Log::Line("__XP: currXp = ", x);
        if (k == 0) draw(x);
        else engine::Tweens().Delay(*this, static_cast<float>(k) * step, [draw, x] { draw(x); });
    }
}

void UIXpSystem::DoLevelUpAnimation(int32_t prevLvl, int32_t currLvl, int32_t fromXp, int32_t toXp) {
    if (currLvl <= prevLvl) return;
    _isLevelUpXpChanging = true;
    bool multiple = currLvl - prevLvl > 1;
    Log::Line("__DoLevelUpAnimation: isMultipleLevels = ", multiple);
    if (levelUpBeforeLvlCountText) levelUpBeforeLvlCountText->SetText(std::to_string(multiple ? currLvl - 1 : prevLvl));
    if (levelUpAfterLvlCountText) levelUpAfterLvlCountText->SetText(std::to_string(currLvl));
    auto& tweens = engine::Tweens();
    if (levelUpBackgroundDarkOverlay) {
        levelUpBackgroundDarkOverlay->GetElement().SetActive(true);
        tweens.ImageAlpha(*levelUpBackgroundDarkOverlay, 0.8f, 0.35f);
    }
    // The panel opens on the figures its first fill starts from (drawn quietly: the
    // fills write the drawing lines), not on its labels' empty bar.
    if (levelUpXpSlider && levelUpCurrByTargetXpCount)
        DrawXp(*levelUpXpSlider, nullptr, *levelUpCurrByTargetXpCount, fromXp, LevelOf(fromXp, true));
    if (levelUpHolderGo) levelUpHolderGo->SetActive(true);

    int32_t boundary = _targetXpToNextLevel[static_cast<size_t>(currLvl)];
    engine::Ref<UIXpSystem> self(this);
    tweens.Delay(*this, levelUpXpAddDelay, [self, fromXp, toXp, boundary] {
        UIXpSystem* ui = self.Get();
        if (!ui) return;
        Log::Line("__DoLevelUpAnimation: MakeXpHigher");
        ui->MakeXpHigher(fromXp, boundary, true, ui->levelUpXpAddTime);
        ui->MakeXpHigher(fromXp, boundary, false, ui->levelUpXpAddTime);
        // Made after the fill's steps, so the fill's last step (at the same moment)
        // is still drawn in level-up mode.
        engine::Tweens().Delay(*ui, ui->levelUpXpAddTime, [self, toXp, boundary] {
            UIXpSystem* u = self.Get();
            if (!u) return;
            u->_isLevelUpXpChanging = false;
            u->MakeXpHigher(boundary, toXp, true, u->levelUpXpAddTime);
            u->MakeXpHigher(boundary, toXp, false, u->levelUpXpAddTime);
            engine::Tweens().Delay(*u, u->levelUpXpCompleteWaitTime, [self] {
                if (UIXpSystem* v = self.Get()) v->HideLevelUpAnimation();
            });
        });
    });
    tweens.Delay(*this, levelUpAnimationFinishDelay,
                 [] { Log::Line("__DoLevelUpAnimation: level up animation done"); });
    SaveXpBeforeGame();
}

void UIXpSystem::HideLevelUpAnimation() {
    if (levelUpPanelAnimator) levelUpPanelAnimator->Play("LevelUpEnd");
    auto& tweens = engine::Tweens();
    if (levelUpXpSliderTrans) tweens.Scale(*levelUpXpSliderTrans, 0.0f, 0.5f);
    engine::Ref<UIXpSystem> self(this);
    auto close = [self] {
        UIXpSystem* ui = self.Get();
        if (!ui) return;
        if (ui->levelUpBackgroundDarkOverlay) ui->levelUpBackgroundDarkOverlay->GetElement().SetActive(false);
        if (ui->levelUpHolderGo) ui->levelUpHolderGo->SetActive(false);
        if (ui->levelUpPanelClickHandlerGo) ui->levelUpPanelClickHandlerGo->SetActive(false);
        ui->XpShown();
    };
    if (levelUpBackgroundDarkOverlay) tweens.ImageAlpha(*levelUpBackgroundDarkOverlay, 0, 0.6f).OnComplete(close);
    else close();
}
