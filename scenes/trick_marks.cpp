// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/trick_marks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "gameplay/rules/round_state.h"
#include "gameplay/hand_manager.h"
#include "gameplay/rules/trick_rules.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/card_face_reading.h"
#include "scenes/service_layout.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"

namespace game_paths = gamescene::paths;
namespace game_names = gamescene::names;

using game::HandManager;

using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace {

constexpr Vec2 kStarOnCard{50, 80};     // the card's top-right corner, from its centre
constexpr Vec2 kLeadsAtAvatar{0, 95};  // above the seat's avatar
constexpr engine::Color kLeadsColor{1, 0.86f, 0.3f, 1};

// Moves `mark` to `at` (world) and shows it; no change when it is already there, so
// a still table is not drawn again.
void Place(Element& mark, Vec2 at) {
    if (!mark.ActiveSelf()) mark.SetActive(true);
    const engine::Vec3 now = mark.WorldPosition();
    if (std::abs(now.x - at.x) > 0.01f || std::abs(now.y - at.y) > 0.01f) mark.SetWorldPosition({at.x, at.y, 0});
}

void Hide(Element& mark) {
    if (mark.ActiveSelf()) mark.SetActive(false);
}

// Each card's name whole, so that a translation can give it its article and word order.
// Rows by suit (spades, hearts, clubs, diamonds); "%d" is 7 to 10.
constexpr const char* kNumberCard[] = {engine::TrKey("the %d of spades"), engine::TrKey("the %d of hearts"),
                                       engine::TrKey("the %d of clubs"), engine::TrKey("the %d of diamonds")};
constexpr const char* kFaceCard[4][4] = {
    {engine::TrKey("the jack of spades"), engine::TrKey("the queen of spades"), engine::TrKey("the king of spades"),
     engine::TrKey("the ace of spades")},
    {engine::TrKey("the jack of hearts"), engine::TrKey("the queen of hearts"), engine::TrKey("the king of hearts"),
     engine::TrKey("the ace of hearts")},
    {engine::TrKey("the jack of clubs"), engine::TrKey("the queen of clubs"), engine::TrKey("the king of clubs"),
     engine::TrKey("the ace of clubs")},
    {engine::TrKey("the jack of diamonds"), engine::TrKey("the queen of diamonds"), engine::TrKey("the king of diamonds"),
     engine::TrKey("the ace of diamonds")},
};
// TRANSLATORS: {1} is a card's name, e.g. "the 7 of hearts".
constexpr const char* kHighestOfSuit[] = {engine::TrKey("{1} is the highest spade"), engine::TrKey("{1} is the highest heart"),
                                          engine::TrKey("{1} is the highest club"), engine::TrKey("{1} is the highest diamond")};

}  // namespace

std::string CardInWords(const Card& card) {
    const int value = card.GetValue() > 14 ? 7 : card.GetValue();
    const auto suit = static_cast<size_t>(card.GetCardType());
    if (suit >= 4) return "?";
    if (value >= 11) return engine::Tr(kFaceCard[suit][value - 11]);
    return engine::TrNumber(kNumberCard[suit], value);
}

std::string WhyItWins(const std::vector<CardRef>& trick, int winner, CardType trump) {
    if (winner < 0 || winner >= static_cast<int>(trick.size())) return {};
    const Card& card = *trick[static_cast<size_t>(winner)];
    const std::string words = CardInWords(card);
    // The two sevens first (hearts 16, spades 15), as the rule has it; then a trump
    // over the suit led; else the suit led.
    // TRANSLATORS: {1} is a card's name, e.g. "the 7 of hearts".
    if (card.GetValue() == 16) return engine::TrFormat("{1} is the highest card", {words});
    // TRANSLATORS: {1} is a card's name, e.g. "the 7 of spades".
    if (card.GetValue() == 15) return engine::TrFormat("{1} beats every card but the 7 of hearts", {words});
    const CardType led = trick.front()->GetCardType();
    // TRANSLATORS: {1} is a card's name, e.g. "the 8 of clubs".
    if (card.GetCardType() == trump && led != trump) return engine::TrFormat("{1} is a trump", {words});
    const auto suit = static_cast<size_t>(card.GetCardType());
    return suit < 4 ? engine::TrFormat(kHighestOfSuit[suit], {words}) : words;
}

std::string TrickVerdict(bool humanWon, const std::string& seatName, const std::string& reason) {
    // TRANSLATORS: {1} is why the trick is won, e.g. "the 7 of hearts is the highest card".
    if (humanWon) return engine::TrFormat("You win: {1}", {reason});
    // TRANSLATORS: {1} is a player's name, {2} why the trick is won, e.g. "the 7 of hearts is the highest card".
    return engine::TrFormat("{1} wins: {2}", {seatName, reason});
}

void TrickMarks::MarkHighSevens() {
    const CardBuilder* builder = CardBuilder::instance.Get();
    Element* deck = GetEngine().SceneRoot().Find(game_paths::kDeck);
    if (!builder || !deck) return;
    int marked = 0;
    // The views keep the names they were made with ("Heart 7"), whatever the deck values them.
    for (const char* name : {"Heart 7", "Spade 7"})
        if (Element* view = deck->Find(name)) {
            builder->AddHighCardMark(*view);
            ++marked;
        }
    sevensMarked_ = marked == 2;
}

void TrickMarks::Update() {
    if (!sevensMarked_) MarkHighSevens();
    if (!hand || !winningMark || !leaderMark) return;
    const auto& cards = hand->mCurrTrickCards;
    const auto& views = hand->mCurrTrickCardTransforms;
    marked_ = nullptr;
    leader_ = -1;
    if (cards.empty() || cards.size() != views.size() || !hand->mRound) {
        Hide(*winningMark);
        Hide(*leaderMark);
        if (verdict) Hide(verdict->GetElement());
        return;
    }
    const CardType trump = hand->mRound->trump;
    const int winner = rules::GetWinnerIndex(cards, trump);
    if (verdict) {
        // Named once all three lie face up, as a person sees them, not while one still flies.
        const CardFaceReader reader(CardBuilder::instance.Get());
        const bool allShown = std::all_of(views.begin(), views.end(),
                                          [&](const Element* v) { return v && reader.IsFaceUp(*v); });
        const int seat = cards.size() == static_cast<std::size_t>(rules::kSeatCount) && allShown && winner >= 0 && winner < static_cast<int>(hand->_trickPlayerSequence.size())
                             ? hand->_trickPlayerSequence[static_cast<size_t>(winner)]
                             : -1;
        if (seat >= 0 && seat < rules::kSeatCount && seatNames[seat]) {
            std::string text = TrickVerdict(seat == 0, seatNames[seat]->Text(), WhyItWins(cards, winner, trump));
            if (verdict->Text() != text) verdict->SetText(std::move(text));
            if (!verdict->GetElement().ActiveSelf()) verdict->GetElement().SetActive(true);
        } else {
            Hide(verdict->GetElement());
        }
    }
    const Element* view = winner >= 0 ? views[static_cast<size_t>(winner)] : nullptr;
    if (view && view->ActiveInHierarchy() && !view->IsCollapsed()) {
        marked_ = view;
        Place(*winningMark, view->WorldMatrix().Apply(view->RectMin() + view->Size() * 0.5f + kStarOnCard));
    } else {
        Hide(*winningMark);
    }
    if (!hand->_trickPlayerSequence.empty()) leader_ = hand->_trickPlayerSequence.front();
    if (leader_ >= 0 && leader_ < rules::kSeatCount && seats[leader_]) {
        Place(*leaderMark, seats[leader_]->WorldCenter() + kLeadsAtAvatar);
    } else {
        leader_ = -1;
        Hide(*leaderMark);
    }
}

TrickMarks& AddTrickMarks(Element& root) {
    auto& marks = root.CreateChild(game_names::kTrickMarks).AddComponent<TrickMarks>();
    if (Element* managers = root.Find(game_paths::kManagers)) marks.hand = managers->GetComponent<HandManager>();
    for (int i = 0; i < rules::kSeatCount; ++i) marks.seats[i] = root.Find(game_paths::SeatAvatarPath(i));
    Element& star = layout::Place(root, game_names::kTrickWinningMark, {0, 0}, {56, 56});
    layout::AddImage(star, "star");
    star.SetActive(false);
    Element& leads = layout::Place(root, game_names::kTrickLeaderMark, {0, 0}, {200, 36});
    auto& text = leads.AddComponent<engine::TextLabel>(engine::Tr("LEADS"), 28, kLeadsColor);
    text.fitToWidth = true;  // one line under the avatar, whatever the language's word
    text.bold = true;
    leads.SetActive(false);
    for (int i = 0; i < rules::kSeatCount; ++i)
        if (Element* name = root.Find(game_paths::SeatNamePath(i)))
            marks.seatNames[i] = name->GetComponent<engine::TextLabel>();
    // Above the trick, where the felt is bare.
    auto& verdict = layout::AddLabel(root, game_names::kTrickVerdict, "", {0, 190}, {1100, 44}, 32, kLeadsColor);
    verdict.bold = true;
    verdict.fitToWidth = true;  // a long name and a seven's reason stay on one line
    verdict.GetElement().SetActive(false);
    marks.verdict = &verdict;
    marks.winningMark = &star;
    marks.leaderMark = &leads;
    return marks;
}
