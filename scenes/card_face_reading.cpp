// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/card_face_reading.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/widgets.h"

namespace {

// Layer scales within 0.001 of 0 or 1 count as exactly that, so float rounding does not make a
// resting card look as if it were turning.
constexpr float kScaleEpsilon = 1e-3f;

bool NearZero(float v) {
    return std::fabs(v) <= kScaleEpsilon;
}
bool NearOne(float v) {
    return std::fabs(v - 1) <= kScaleEpsilon;
}

// Turns the label into the deck's rank, or -1 when it is no card value. The suit is needed because
// a seven's rank depends on it: "10" gives 10, "7" gives 16 for hearts and 15 otherwise.
int ValueFromLabel(const std::string& text, CardType suit) {
    if (text == "A") return 14;
    if (text == "K") return 13;
    if (text == "Q") return 12;
    if (text == "J") return 11;
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return -1;
    // Cannot throw: the check above leaves only one or two digits.
    const int shown = std::stoi(text);
    // The two sevens of the deck outrank everything: hearts 16, spades 15.
    if (shown == 7) return suit == CardType::Heart ? 16 : 15;
    return shown;
}

// The position in the list is the suit's CardType number, so the builder must keep its symbols in
// that order. An empty sprite matches nothing, even an empty list entry.
int SuitBySprite(const std::vector<engine::SpriteAsset>& symbols,
                 const engine::SpriteAsset& sprite) {
    for (std::size_t i = 0; i < symbols.size(); ++i)
        if (!sprite.IsEmpty() && symbols[i] == sprite) return static_cast<int>(i);
    return -1;
}

}  // namespace

std::vector<engine::Element*> CardFaceReader::CardViews(engine::Element* holder) const {
    std::vector<engine::Element*> views;
    if (!holder) return views;
    // Without a builder the default layer index still finds the views, though ReadCard then reads
    // none of them.
    const int front = builder_ ? builder_->cardFrontIndex : CardBuilder::kDefaultCardFrontIndex;
    for (int i = 0; i < holder->ChildCount(); ++i) {
        engine::Element* child = holder->GetChild(i);
        if (child->ActiveSelf() && child->GetComponent<engine::Button>() && child->GetChild(front))
            views.push_back(child);
    }
    return views;
}

// Unreadable views are dropped, so the result can be shorter than the input: if the second of
// three views is unreadable, cards[1] belongs to views[2]. Don't pair the two lists by index.
std::vector<CardRef> CardFaceReader::ReadCards(const std::vector<engine::Element*>& views) const {
    std::vector<CardRef> cards;
    for (const engine::Element* v : views)
        if (CardRef card = ReadCard(*v)) cards.push_back(card);
    return cards;
}

// Reads the front layer whether or not it is showing, so a face-down card can be read too; a
// caller that may know only what is visible must ask IsFaceUp first.
CardRef CardFaceReader::ReadCard(const engine::Element& view) const {
    const CardBuilder* builder = builder_.Get();
    if (!builder) return nullptr;
    const engine::Element* front = view.GetChild(builder->cardFrontIndex);
    const engine::Element* valueElement =
        front ? front->GetChild(builder->pointsOrTypeIndex) : nullptr;
    const engine::Element* suitElement =
        front ? front->GetChild(builder->cardTypeSmIndex) : nullptr;
    const auto* label = valueElement ? valueElement->GetComponent<engine::TextLabel>() : nullptr;
    const auto* suitImage = suitElement ? suitElement->GetComponent<engine::Image>() : nullptr;
    if (!label || !suitImage) return nullptr;
    // The suit comes before the value because ValueFromLabel needs it.
    const int suit = SuitBySprite(builder->smallCardSymbols, suitImage->sprite);
    if (suit < 0) return nullptr;
    const CardType type = static_cast<CardType>(suit);
    const int value = ValueFromLabel(label->text, type);
    return value < 0 ? nullptr : MakeCard(type, value);
}

CardType CardFaceReader::ReadTrump(const engine::Element* trump,
                                   const engine::Element* icon) const {
    // The indicator uses the big symbols, not the small ones of the card faces. A hidden parent
    // also hides the indicator, hence ActiveInHierarchy.
    const CardBuilder* builder = builder_.Get();
    if (!trump || !trump->ActiveInHierarchy() || !icon || !builder) return CardType::None;
    const auto* image = icon->GetComponent<engine::Image>();
    const int suit = image ? SuitBySprite(builder->bigCardSymbols, image->sprite) : -1;
    return suit < 0 ? CardType::None : static_cast<CardType>(suit);
}

// A flip shows in the horizontal scales of the two layers: face up is front 1 and back 0.
bool CardFaceReader::IsFaceUp(const engine::Element& view) const {
    const CardBuilder* builder = builder_.Get();
    const engine::Element* front =
        view.GetChild(builder ? builder->cardFrontIndex : CardBuilder::kDefaultCardFrontIndex);
    const engine::Element* back =
        view.GetChild(builder ? builder->cardBackIndex : CardBuilder::kDefaultCardBackIndex);
    return front && back && NearOne(front->LocalScale().x) && NearZero(back->LocalScale().x);
}

bool CardFaceReader::IsTurning(const engine::Element& view) const {
    const CardBuilder* builder = builder_.Get();
    const engine::Element* front =
        view.GetChild(builder ? builder->cardFrontIndex : CardBuilder::kDefaultCardFrontIndex);
    const engine::Element* back =
        view.GetChild(builder ? builder->cardBackIndex : CardBuilder::kDefaultCardBackIndex);
    // A view lacking a layer is neither turning nor face up. Otherwise front 0.5 with back 0 is
    // turning, and so are both at 0, the moment between the sides.
    if (!front || !back) return false;
    const float f = front->LocalScale().x, b = back->LocalScale().x;
    return !((NearOne(f) && NearZero(b)) || (NearZero(f) && NearOne(b)));
}

bool CardFaceReader::IsDarkened(const engine::Element& view) const {
    const CardBuilder* builder = builder_.Get();
    const engine::Element* overlay =
        view.GetChild(builder ? builder->darkOverlayIndex : CardBuilder::kDefaultDarkOverlayIndex);
    return overlay && overlay->ActiveSelf();
}
