// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CardBuilder: makes the on-screen view of one card from the layered card
// template, picks its pictures by suit and value, colours red and black suits,
// and hands it back face down.
//
// Every other part reaches a card's layers only through the index fields below:
// the animations flip by scaling the front and the back, the deck hides the
// shadows and the overlay, the human hand uses the left shadow and the overlay.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/math.h"
#include "engine/core/widgets.h"
#include "playing_card_sdk/card.h"
#include "playing_card_sdk/card_entry.h"

class CardBuilder final : public engine::Component {
  public:
    // The builder of the running scene; the animations read layer indexes from it.
    static inline engine::Ref<CardBuilder> instance;

    // --- Pictures. The symbol lists are indexed by suit (0..3) and must hold four.
    std::vector<engine::SpriteAsset> kingSymbols;
    std::vector<engine::SpriteAsset> queenSymbols;
    std::vector<engine::SpriteAsset> jokerSymbols;  // the jacks' faces
    std::vector<engine::SpriteAsset> smallCardSymbols;
    std::vector<engine::SpriteAsset> bigCardSymbols;  // also the trump indicator's icon
    engine::SpriteAsset cardBackground;
    engine::SpriteAsset cardHolderBackground;
    engine::SpriteAsset cardFrontRedOutlineSprite;
    engine::SpriteAsset cardFrontBlackOutlineSprite;
    // The mark of AddHighCardMark; empty: none.
    engine::SpriteAsset highCardMark;

    // --- Where views come from: a copy of uiCardPr is made under uiCardsParent.
    engine::Element* uiCardsParent = nullptr;
    engine::Element* uiCardPr = nullptr;

    // --- Look and placement of a new view.
    engine::Color cardFrontBackgroundColor{1, 1, 1, 1};
    engine::Color cardBackgroundColor{1, 1, 1, 1};
    engine::Color cardRedColor{1, 0, 0, 1};
    // The value's ink per suit (0..3); empty: cardRedColor on red suits, black on the others.
    std::vector<engine::Color> suitInks;
    engine::Vec2 cardInitPos{0, 0};
    engine::Vec3 cardInitEulerAngles{0, 0, 0};
    engine::Vec3 cardScale{1, 1, 1};
    engine::Vec2 cardAnchorMin{0.5f, 0.5f};
    engine::Vec2 cardAnchorMax{0.5f, 0.5f};
    engine::Vec2 cardPivot{0.5f, 0.5f};
    // How much narrower and lower the back picture is than the card.
    engine::Vec2 cardBackgroundWhitePadding{10, 10};

    // --- Layer indexes: children of the view's root...
    static constexpr int32_t kDefaultCardLeftShadowIndex = 0;
    static constexpr int32_t kDefaultCardOverallShadowIndex = 1;
    static constexpr int32_t kDefaultCardFrontIndex = 2;
    static constexpr int32_t kDefaultCardBackIndex = 3;
    static constexpr int32_t kDefaultDarkOverlayIndex = 4;
    int32_t cardLeftShadowIndex = kDefaultCardLeftShadowIndex;
    int32_t cardOverallShadowIndex = kDefaultCardOverallShadowIndex;
    int32_t cardFrontIndex = kDefaultCardFrontIndex;  // x scale 0 while face down
    int32_t cardBackIndex = kDefaultCardBackIndex;    // child 0 is the back picture
    int32_t darkOverlayIndex = kDefaultDarkOverlayIndex;
    // ...and children of the front.
    static constexpr int32_t kDefaultBackgroundIndex = 0;
    int32_t backgroundIndex = kDefaultBackgroundIndex;
    int32_t pointsOrTypeIndex = 1;  // the text label with the number or letter
    int32_t cardTypeSmIndex = 2;
    int32_t kqjIndex = 3;  // the face picture of a jack, queen or king
    int32_t cardTypeLgIndex = 4;
    int32_t cardFrontOutlineIndex = 5;

    // The high card mark's side, as a share of the card's width.
    static constexpr float kHighMarkShare = 0.3f;
    // The anchored x of the value label on a ten, so the two digits fit.
    static constexpr float kTenLabelX = 17;

    void Awake() override;
    const char* TypeName() const override { return "CardBuilder"; }

    // Puts highCardMark on the left edge of a view's face (once): for the cards
    // the game values above every other, which are made as ordinary sevens first.
    void AddHighCardMark(engine::Element& view) const;

    // A new view of the card of `cardType` (0..3) and `val` (the toolkit passes
    // 2..14), face down, under uiCardsParent. The caller owns it and destroys it.
    // The face is fixed now: changing the Card's value later changes no picture.
    CardView& GetCardVisual(CardType cardType, int32_t val);

  private:
    static engine::Image* GetImage(engine::Element* trans);
};
