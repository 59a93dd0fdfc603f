// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small scene with the card toolkit wired as the game and the demo wire it: a
// hidden card template, the deck's place at the canvas centre (also the parent of
// new views), and CardBuilder, CardsAnimation and CardsHelper with the shipped
// sprite names. Tests build their own parts around it.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/widgets.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/card_template.h"
#include "playing_card_sdk/cards_animation.h"
#include "playing_card_sdk/cards_helper.h"
#include "playing_card_sdk/default_card_sprites.h"

namespace testcards {

struct CardToolkitScene {
    explicit CardToolkitScene(engine::Engine& e, engine::Vec2 cardSize = kCardViewSize)
        : engine(e), root(e.SceneRoot()) {
        cardTemplate = &BuildCardTemplate(root, cardSize);
        cardTemplate->SetName("CardTemplate");
        cardTemplate->SetActive(false);
        deck = &root.CreateChild("Deck");
        deck->SetSize(cardSize);

        engine::Element& toolkit = root.CreateChild("CardToolkit");
        builder = &toolkit.AddComponent<CardBuilder>();
        ApplyDefaultCardSprites(*builder);
        builder->uiCardsParent = deck;
        builder->uiCardPr = cardTemplate;
        animation = &toolkit.AddComponent<CardsAnimation>();
        animation->cardBuilder = builder;
        animation->initialCardsTransform = deck;
        helper = &toolkit.AddComponent<CardsHelper>();
        helper->cardAnimation = animation;
        helper->cardbuilder = builder;
        engine.AwakePending();
    }

    // Layers of a view, by the builder's indexes.
    engine::Element& Front(CardView& v) const { return *v.GetChild(builder->cardFrontIndex); }
    engine::Element& Back(CardView& v) const { return *v.GetChild(builder->cardBackIndex); }
    engine::Element& FrontLayer(CardView& v, int index) const { return *Front(v).GetChild(index); }
    engine::Image& BackgroundImage(CardView& v) const {
        return *FrontLayer(v, builder->backgroundIndex).GetComponent<engine::Image>();
    }
    bool IsFaceUp(CardView& v) const {
        return Front(v).LocalScale() == engine::Vec3(1, 1, 1) && Back(v).LocalScale().x == 0;
    }
    bool IsFaceDown(CardView& v) const {
        return Front(v).LocalScale().x == 0 && Back(v).LocalScale() == engine::Vec3(1, 1, 1);
    }

    engine::Engine& engine;
    engine::Element& root;
    engine::Element* cardTemplate = nullptr;
    engine::Element* deck = nullptr;
    CardBuilder* builder = nullptr;
    CardsAnimation* animation = nullptr;
    CardsHelper* helper = nullptr;
};

}  // namespace testcards
