// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/services/house_promotion_texts.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/text_catalog.h"
#include "engine/core/widgets.h"

namespace engine {

namespace {

// One word as the picture's drawing places it: its baseline point and font size in
// the picture's own pixels (y down, as in the SVG).
struct PromotionText {
    const char* text;
    float x, baseline, size;
    bool bold;
    bool centred;  // else starts at x
    Color color;
    float fit = 0;  // the width of the shape it sits on (a button, a badge); 0: none
};

struct Promotion {
    const char* sprite;
    float width, height;  // the picture's own size
    std::span<const PromotionText> texts;
};

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kButtonText{0.239f, 0.165f, 0.0f, 1};  // dark brown on the yellow buttons

constexpr std::array kBanner{
    PromotionText{TrKey("How to play Quorvel"), 200, 70, 44, true, false, kWhite},
    PromotionText{TrKey("Learn the game in two minutes"), 200, 112, 26, false, false, {0.89f, 0.863f, 1, 1}},
    PromotionText{TrKey("LEARN"), 840, 86, 30, true, true, kButtonText, 150},
    PromotionText{TrKey("Ad"), 930, 23, 14, false, true, kWhite, 40},
};
constexpr std::array kInterstitial{
    PromotionText{TrKey("The four-colour deck"), 640, 130, 76, true, true, kWhite},
    PromotionText{TrKey("Green clubs, blue diamonds: every suit at a glance"), 640, 190, 34, false, true,
                  {0.812f, 0.89f, 1, 1}},
    PromotionText{TrKey("OPEN SETTINGS"), 1070, 657, 32, true, true, kButtonText, 300},
    PromotionText{TrKey("Ad"), 46, 41, 14, false, true, kWhite, 40},
};
constexpr std::array kRewarded{
    PromotionText{TrKey("Watch a short clip"), 400, 110, 52, true, true, kWhite},
    PromotionText{TrKey("+XP"), 420, 275, 78, true, false, {1, 0.886f, 0.478f, 1}},
    PromotionText{TrKey("Play"), 430, 436, 34, false, false, kWhite},
    PromotionText{TrKey("Ad"), 762, 33, 14, false, true, kWhite, 40},
};

constexpr std::array kPromotions{
    Promotion{"banner_promo", 960, 150, kBanner},
    Promotion{"interstitial_promo", 1280, 720, kInterstitial},
    Promotion{"rewarded_promo", 800, 500, kRewarded},
};

// Where a line's middle lies above its baseline, as a share of the font size.
constexpr float kMiddleAboveBaseline = 0.35f;
// DejaVu Sans's widest letters (bold capitals) take about this share of the font size.
constexpr float kWidestLetterShare = 0.72f;

// The font size at which `text` fits `fit` pixels, estimated from its letter count
// (the engine has no font metrics): the words of another language may be longer.
float FittingSize(const PromotionText& word, const char* text) {
    if (word.fit <= 0) return word.size;
    int letters = 0;
    for (const char* c = text; *c; ++c) letters += (static_cast<unsigned char>(*c) & 0xC0) != 0x80 ? 1 : 0;
    return std::min(word.size, word.fit / (std::max(letters, 1) * kWidestLetterShare));
}

}  // namespace

void AddPromotionTexts(Element& picture, const std::string& sprite, float canvasHeight) {
    const auto promotion = std::find_if(kPromotions.begin(), kPromotions.end(),
                                        [&](const Promotion& p) { return sprite == p.sprite; });
    if (promotion == kPromotions.end()) return;
    const float scale = canvasHeight / promotion->height;
    int index = 0;
    for (const PromotionText& word : promotion->texts) {
        Element& e = picture.CreateChild("Text" + std::to_string(index++));
        const Vec2 at{word.x / promotion->width, 1 - (word.baseline - kMiddleAboveBaseline * word.size) / promotion->height};
        e.SetAnchors(at, at);
        e.SetPivot({word.centred ? 0.5f : 0.0f, 0.5f});
        // Room to the picture's edge (both ways when centred), so a longer word stays on one line.
        const float room = word.centred ? 2 * std::min(word.x, promotion->width - word.x) : promotion->width - word.x;
        e.SetSize({room * scale, word.size * 1.5f * scale});
        const char* text = Tr(word.text);
        auto& label = e.AddComponent<TextLabel>(text, FittingSize(word, text) * scale, word.color);
        label.bold = word.bold;
        label.align = word.centred ? TextAlign::Center : TextAlign::Left;
    }
}

}  // namespace engine
