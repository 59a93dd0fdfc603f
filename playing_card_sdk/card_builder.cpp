// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/card_builder.h"

#include <string>

#include "engine/core/engine.h"

namespace {

const engine::SpriteAsset& BySuit(const std::vector<engine::SpriteAsset>& list, CardType type) {
    static const engine::SpriteAsset kNone;
    const auto index = static_cast<std::size_t>(type);
    return index < list.size() ? list[index] : kNone;
}

}  // namespace

void CardBuilder::Awake() {
    instance = this;
}

engine::Image* CardBuilder::GetImage(engine::Element* trans) {
    return trans ? trans->GetComponent<engine::Image>() : nullptr;
}

CardView& CardBuilder::GetCardVisual(CardType cardType, int32_t val) {
    engine::Engine& engine = GetEngine();
    CardView& view = engine.Instantiate(*uiCardPr, uiCardsParent ? *uiCardsParent : GetElement());
    engine::Element* front = view.GetChild(cardFrontIndex);
    engine::Element* back = view.GetChild(cardBackIndex);
    engine::Element* backPicture = back ? back->GetChild(0) : nullptr;

    view.SetAnchorMin(cardAnchorMin);
    view.SetAnchorMax(cardAnchorMax);
    view.SetPivot(cardPivot);
    view.SetAnchoredPosition(cardInitPos);
    view.SetWorldEuler(cardInitEulerAngles);
    view.SetLocalScale(cardScale);
    view.SetName(std::string(ToText(cardType)) + " " + std::to_string(val));

    if (engine::Image* background = GetImage(front->GetChild(backgroundIndex))) {
        background->SetSprite(cardHolderBackground);
        background->SetColor(cardFrontBackgroundColor);
    }
    if (engine::Image* small = GetImage(front->GetChild(cardTypeSmIndex)))
        small->SetSprite(BySuit(smallCardSymbols, cardType));

    if (backPicture) {
        backPicture->SetSize(view.Size() - cardBackgroundWhitePadding);
        if (engine::Image* picture = GetImage(backPicture)) {
            picture->SetSprite(cardBackground);
            picture->SetColor(cardBackgroundColor);
        }
    }

    engine::Element* face = front->GetChild(kqjIndex);
    engine::Element* bigSymbol = front->GetChild(cardTypeLgIndex);
    face->SetActive(false);
    bigSymbol->SetActive(false);

    const bool isRed = IsRed(cardType);
    if (engine::Image* outline = GetImage(front->GetChild(cardFrontOutlineIndex)))
        outline->SetSprite(isRed ? cardFrontRedOutlineSprite : cardFrontBlackOutlineSprite);

    engine::Element* labelElement = front->GetChild(pointsOrTypeIndex);
    auto* label = labelElement->GetComponent<engine::TextLabel>();
    if (val <= 10 || val == 14) {
        // Pip cards and the ace: the number (or "A") and the large suit symbol.
        label->SetText(val == 14 ? std::string("A") : std::to_string(val));
        if (engine::Image* big = GetImage(bigSymbol))
            big->SetSprite(BySuit(bigCardSymbols, cardType));
        bigSymbol->SetActive(true);
        if (val == 10) {
            const engine::Vec2 at = labelElement->AnchoredPosition();
            labelElement->SetAnchoredPosition({kTenLabelX, at.y});
        }
    } else {
        // Court cards, and any value above the ace: a face picture, never the large
        // symbol. Values past the king show the king's face without a letter.
        const char* letter = "";
        const std::vector<engine::SpriteAsset>* faces = &kingSymbols;
        if (val == 11) {
            letter = "J";
            faces = &jokerSymbols;
        } else if (val == 12) {
            letter = "Q";
            faces = &queenSymbols;
        } else if (val == 13) {
            letter = "K";
        }
        label->SetText(letter);
        if (engine::Image* picture = GetImage(face)) picture->SetSprite(BySuit(*faces, cardType));
        face->SetActive(true);
    }
    const auto suitIndex = static_cast<size_t>(cardType);
    if (suitIndex < suitInks.size())
        label->SetColor(suitInks[suitIndex]);
    else
        label->SetColor(isRed ? cardRedColor : engine::Color::Black());

    // No width: the back shows, so the card is face down. The back keeps the
    // template's full scale; a flip narrows it and widens the front.
    front->SetLocalScale({0, 1, 1});
    return view;
}

void CardBuilder::AddHighCardMark(engine::Element& view) const {
    engine::Element* front = view.ChildCount() > cardFrontIndex ? view.GetChild(cardFrontIndex) : nullptr;
    if (!front || highCardMark.IsEmpty() || front->Find("HighCardMark")) return;
    // Last among the front's children: the layer indexes stay as they are.
    engine::Element& mark = front->CreateChild("HighCardMark");
    const engine::Vec2 size = front->Size();
    const float side = size.x * kHighMarkShare;
    mark.SetSize({side, side});
    // Down the left edge under the value and suit: the strip of a card that stays in
    // sight when the next card of a row lies over it.
    mark.SetAnchoredPosition({-size.x * 0.5f + side * 0.6f, size.y * 0.5f - side * 2.3f});
    mark.AddComponent<engine::Image>(highCardMark).raycastTarget = false;
}
