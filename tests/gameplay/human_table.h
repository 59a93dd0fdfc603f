// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small table for the human seat: the human seat and two computer seats, a trick,
// the trump, real card views (the layered template) and the two panels with the
// shared dark overlay, drawn as the game scene draws them. Touches go through the
// engine's hit test, so a covered or inactive card refuses them as on screen.
#include <string>
#include <string_view>
#include <vector>

#include "common/panel_animations.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "gameplay/ai.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "gameplay/player.h"
#include "playing_card_sdk/card_builder.h"
#include "playing_card_sdk/card_template.h"
#include "playing_card_sdk/cards_animation.h"
#include "tests/support/card_notation.h"

namespace humantest {

// The round flow is not under test: its controller only answers the trump and the seats.
class IdleGameManager : public game::GameManager {
  public:
    void Start() override {}
};

inline engine::Element& Child(engine::Element& parent, const std::string& name, engine::Vec2 at,
                              engine::Vec2 size) {
    engine::Element& e = parent.CreateChild(name);
    e.SetAnchoredPosition(at);
    e.SetSize(size);
    return e;
}

struct HumanTable {
    engine::Engine engine;
    engine::HeadlessDriver driver{engine};
    engine::Element& root = engine.SceneRoot();

    // Drawing order as in the game scene: seats, overlay, panels, the human's row.
    // The trump and the trick in play, as the seats read them.
    rules::RoundState round;
    engine::Element& managers = root.CreateChild("Managers");
    IdleGameManager& game = managers.AddComponent<IdleGameManager>();
    game::HandManager& hand = managers.AddComponent<game::HandManager>();
    CardsAnimation& animation = root.CreateChild("CardToolkit").AddComponent<CardsAnimation>();
    engine::Element& seat0 = Child(root, "Seat0", {0, -395}, {200, 200});
    engine::Element& seat1 = Child(root, "Seat1", {-790, 60}, {200, 200});
    engine::Element& seat2 = Child(root, "Seat2", {790, 60}, {200, 200});
    game::Player& player = seat0.AddComponent<game::Player>();
    game::AI& bot1 = seat1.AddComponent<game::AI>();
    game::AI& bot2 = seat2.AddComponent<game::AI>();

    engine::Element& overlay = root.CreateChild("DarkOverlay");
    engine::Element& trumpPanel = Child(root, "TrumpPanel", {0, 110}, {1000, 500});
    engine::Element& tradingPanel = Child(root, "TradingPanel", {0, 130}, {1640, 600});
    engine::Element& humanLayer = Child(root, "HumanHand", {0, 0}, {1920, 1080});
    engine::Element& dummy = Child(root, "OtherPlayerDummy", {0, 0}, {10, 10});
    PanelAnimations& panels = root.CreateChild("Panels").AddComponent<PanelAnimations>();

    HumanTable() {
        overlay.SetAnchors({0, 0}, {1, 1});
        overlay.SetSizeDelta({0, 0});
        overlay.SetLocalScale({0, 0, 0});
        auto& overlayImage = overlay.AddComponent<engine::Image>();
        overlayImage.color = {0, 0, 0, 0};
        panels.mDarkOverlayBgImage = &overlayImage;
        BuildPanels();

        game.mPlayerAndAis = {&player, &bot1, &bot2};
        game.mHandManager = &hand;
        hand.mPlayerAndAis = game.mPlayerAndAis;
        int index = 0;
        for (game::PlayerAndAI* seat : game.mPlayerAndAis) {
            seat->mPlayerIndex = index++;
            seat->mGameManager = &game;
            seat->mRound = &round;
            seat->mCenterTrans = &Child(seat->GetElement(), "Hand", {0, 0}, {140, 200});
        }
        // The human's row lies on a layer of its own, over the panels.
        player.mCenterTrans->SetParent(humanLayer, false);
        player.mCenterTrans->SetAnchoredPosition({0, -395});
        player.mCardsAnimation = &animation;
        driver.Step(0);  // Awake and Start
    }

    void BuildPanels() {
        trumpPanel.AddComponent<engine::FadeGroup>().alpha = 0;
        trumpPanel.AddComponent<engine::Image>();
        for (int suit = 0; suit < 4; ++suit) {
            engine::Element& button = trumpPanel.CreateChild("Suit" + std::to_string(suit));
            engine::Element& tick = button.CreateChild("Tick");
            tick.SetActive(false);
            player.mTrumpPanelTickGo.push_back(&tick);
            auto& cover = button.CreateChild("Cover").AddComponent<engine::FadeGroup>();
            cover.alpha = 0;
            player.mTrumpPanelCardIDarkOverlayCg.push_back(&cover);
        }
        trumpPanel.SetActive(false);

        tradingPanel.AddComponent<engine::FadeGroup>().alpha = 0;
        tradingPanel.AddComponent<engine::Image>();  // takes touches: covers the table
        for (int k = 0; k < 10; ++k) {
            engine::Element& slot =
                Child(tradingPanel, "Slot" + std::to_string(k), {(k - 4.5f) * 150, 0}, {140, 200});
            slot.SetLocalScale({0.8f, 0.8f, 1});
            player.mOtherPlayerTradingCardHolders.push_back(&slot);
        }
        engine::Element& place = Child(tradingPanel, "OtherSeatPlace", {-700, 310}, {10, 10});
        player.mTradingPlayerProfilePosTrans = &place;
        player.mTradeCountLeftText =
            &tradingPanel.CreateChild("Label").AddComponent<engine::TextLabel>();
        tradingPanel.SetActive(false);

        player.mTrumpPanelCg = trumpPanel.GetComponent<engine::FadeGroup>();
        player.mTradingCardHolderCg = tradingPanel.GetComponent<engine::FadeGroup>();
        player.mOtherPlayerDummyTrans = &dummy;
        panels.mAllPanelTransforms = {&trumpPanel, &tradingPanel};
    }

    // Card views of the template, face up or face down, on the deck's place.
    std::vector<CardEntry> Entries(std::string_view codes, bool faceUp = true) {
        std::vector<CardEntry> out;
        for (const CardRef& card : testcards::Cards(codes)) {
            engine::Element& view = BuildCardTemplate(root);
            view.SetName(testcards::Code(*card));
            view.SetAnchoredPosition({0, 230});
            view.GetChild(CardBuilder::kDefaultCardFrontIndex)
                ->SetLocalScale({faceUp ? 1.0f : 0.0f, 1, 1});
            view.GetChild(CardBuilder::kDefaultCardBackIndex)
                ->SetLocalScale({faceUp ? 0.0f : 1.0f, 1, 1});
            out.push_back({&view, card});
        }
        return out;
    }

    // Deals the human its hand and lets the cards arrive.
    void DealHuman(std::string_view codes) {
        player.SetPlayingCards(Entries(codes), nullptr);
        driver.RunFor(1);
    }
    void DealBot(game::AI& bot, std::string_view codes) {
        bot.SetPlayingCards(Entries(codes, false), nullptr);
        driver.RunFor(1);
    }

    // The trick in play, led by its first card.
    void SetTrick(std::string_view codes, CardType trump) {
        round.trump = trump;
        round.currentTrick = {};
        for (const CardRef& card : testcards::Cards(codes))
            round.currentTrick.cards.push_back({-1, rules::ValueOf(*card)});
    }

    CardEntry HumanCard(std::string_view code) const { return Find(player.mPlayingCards, code); }
    static CardEntry Find(const std::vector<CardEntry>& hand, std::string_view code) {
        for (const CardEntry& e : hand)
            if (testcards::Code(*e.card) == code) return e;
        return {};
    }
    bool Touch(const CardEntry& entry) { return entry.view && driver.TouchElement(*entry.view); }

    static engine::Element& DarkOverlayOf(const CardEntry& entry) {
        return *entry.view->GetChild(CardBuilder::kDefaultDarkOverlayIndex);
    }
    static bool IsDarkened(const CardEntry& entry) {
        engine::Element& overlay = DarkOverlayOf(entry);
        return overlay.ActiveSelf() && overlay.GetComponent<engine::Image>()->color.a > 0.5f;
    }
    static bool IsFaceUp(const CardEntry& entry) {
        return entry.view->GetChild(CardBuilder::kDefaultCardFrontIndex)->LocalScale().x == 1 &&
               entry.view->GetChild(CardBuilder::kDefaultCardBackIndex)->LocalScale().x == 0;
    }
};

inline std::string Codes(const std::vector<CardEntry>& hand) {
    std::string out;
    for (const CardEntry& entry : hand) {
        if (!out.empty()) out.push_back(' ');
        out += testcards::Code(*entry.card);
    }
    return out;
}

}  // namespace humantest
