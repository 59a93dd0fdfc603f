// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/demo/card_demo_scene.h"

#include "engine/core/widgets.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/card_template.h"
#include "playing_card_sdk/cards_animation.h"
#include "playing_card_sdk/cards_helper.h"
#include "playing_card_sdk/default_card_sprites.h"
#include "playing_card_sdk/demo/playing_card_demo_manager.h"

namespace {
constexpr engine::Vec2 kDemoCardSize{119, 170};
}  // namespace

void BuildCardDemoScene(engine::Element& root) {
    engine::Element& table = root.CreateChild("Table");
    table.SetAnchors({0, 0}, {1, 1});
    table.SetSizeDelta({0, 0});
    table.AddComponent<engine::Image>(engine::SpriteAsset{"table_felt"}).raycastTarget = false;

    // A little under the game's size: the top card rises 200 units above the deck, and
    // at 170 units tall it clears the stack below it (which grows by a quarter unit a card).
    engine::Element& cardTemplate = BuildCardTemplate(root, kDemoCardSize);
    cardTemplate.SetName("CardTemplate");
    cardTemplate.SetActive(false);

    // The cards live under the deck's place, which sits at its parent's origin, so
    // stack positions and gather positions agree.
    engine::Element& deck = root.CreateChild("Deck");
    deck.SetSize(kDemoCardSize);

    engine::Element& toolkit = root.CreateChild("CardToolkit");
    auto& builder = toolkit.AddComponent<CardBuilder>();
    ApplyDefaultCardSprites(builder);
    builder.uiCardsParent = &deck;
    builder.uiCardPr = &cardTemplate;

    auto& animation = toolkit.AddComponent<CardsAnimation>();
    animation.cardBuilder = &builder;
    animation.initialCardsTransform = &deck;

    auto& helper = toolkit.AddComponent<CardsHelper>();
    helper.cardAnimation = &animation;
    helper.cardbuilder = &builder;

    auto& demo = toolkit.AddComponent<PlayingCardDemoManager>();
    demo.cardHelper = &helper;
    demo.cardAnimation = &animation;
}

void RegisterCardDemoScene(engine::Engine& engine) {
    engine.RegisterScene(kCardDemoSceneName,
                         [](engine::Element& root) { BuildCardDemoScene(root); });
}
