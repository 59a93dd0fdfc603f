// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/card_template.h"

#include <string>

#include "engine/core/widgets.h"

namespace {

using engine::Color;
using engine::Element;
using engine::SpriteAsset;
using engine::Vec2;

// A child that covers its parent's rectangle, grown by `grow` in each direction.
Element& Stretched(Element& parent, std::string name, Vec2 grow = {0, 0}) {
    Element& e = parent.CreateChild(std::move(name));
    e.SetAnchors({0, 0}, {1, 1});
    e.SetSizeDelta(grow * 2);
    e.SetAnchoredPosition({0, 0});
    return e;
}

// A child of fixed size whose centre sits at `at` from the anchor point `anchor`.
Element& Placed(Element& parent, std::string name, Vec2 anchor, Vec2 at, Vec2 size) {
    Element& e = parent.CreateChild(std::move(name));
    e.SetAnchors(anchor, anchor);
    e.SetSize(size);
    e.SetAnchoredPosition(at);
    return e;
}

// Card layers are pictures only: the touch belongs to the card's own button.
engine::Image& Picture(Element& e, std::string sprite, Color color = Color::White()) {
    auto& image = e.AddComponent<engine::Image>(SpriteAsset{std::move(sprite)}, color);
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

}  // namespace

Element& BuildCardTemplate(Element& parent) {
    return BuildCardTemplate(parent, kCardViewSize);
}

Element& BuildCardTemplate(Element& parent, Vec2 size, bool overallShadowShown) {
    Element& card = parent.CreateChild("Card");
    card.SetSize(size);
    card.AddComponent<engine::Button>();
    // Sizes below are those of the 140 x 200 art, scaled to the card's width.
    const float k = size.x / kCardViewSize.x;

    Element& leftShadow = card.CreateChild("LeftShadow");
    leftShadow.SetAnchors({0, 0}, {0, 1});
    leftShadow.SetPivot({1, 0.5f});
    leftShadow.SetSizeDelta({16 * k, 0});
    leftShadow.SetAnchoredPosition({0, 0});
    Picture(leftShadow, "card_shadow_left").preserveAspect = false;
    leftShadow.SetActive(false);

    Element& overallShadow = Stretched(card, "OverallShadow", {6 * k, 6 * k});
    Picture(overallShadow, "card_shadow_overall").preserveAspect = false;
    overallShadow.SetActive(overallShadowShown);

    Element& front = Stretched(card, "Front");
    Picture(Stretched(front, "Background"), "card_front").preserveAspect = false;
    // The value's pivot sits 5 units left of its middle, so a single character is drawn
    // centred 27 units in, over the small suit; the builder moves a 10's label to x 17
    // for its second digit, and both digits then still land on the card.
    Element& value = Placed(front, "Value", {0, 1}, {22 * k, -24 * k}, {44 * k, 40 * k});
    value.SetPivot({0.5f - 5.0f / 44.0f, 0.5f});
    auto& label = value.AddComponent<engine::TextLabel>("", 28 * k, Color::Black());
    label.bold = true;
    Picture(Placed(front, "SmallSuit", {0, 1}, {27 * k, -56 * k}, {24 * k, 24 * k}), "");
    // The face picture keeps right of the corner column, so the small suit stays in view.
    Picture(Placed(front, "Face", {0.5f, 0.5f}, {16 * k, -14 * k}, {92 * k, 133 * k}), "");
    Picture(Placed(front, "BigSuit", {0.5f, 0.5f}, {8 * k, -14 * k}, {72 * k, 72 * k}), "");
    Picture(Stretched(front, "Outline"), "").preserveAspect = false;

    Element& back = Stretched(card, "Back");
    Element& backPicture = Placed(back, "BackPicture", {0.5f, 0.5f}, {0, 0}, size - Vec2{10, 10});
    Picture(backPicture, "card_back").preserveAspect = false;

    Element& overlay = Stretched(card, "DarkOverlay");
    Picture(overlay, "card_dark_overlay", Color(0, 0, 0, 0.6f)).preserveAspect = false;
    overlay.SetActive(false);

    card.SetPrefab([size, overallShadowShown](Element& p) -> Element& {
        return BuildCardTemplate(p, size, overallShadowShown);
    });
    return card;
}
