#include "scenes/trick_marks.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "gameplay/game_manager.h"
#include "gameplay/hand_manager.h"
#include "gameplay/trick_rules.h"
#include "playing_card_sdk/card_builder.h"
#include "scenes/service_layout.h"

using engine::Element;
using engine::Vec2;
namespace layout = services_layout;

namespace {

constexpr Vec2 kStarOnCard{50, 80};     // the card's top-right corner, from its centre
constexpr Vec2 kLeadsAtAvatar{0, 95};  // above the seat's avatar
constexpr engine::Color kLeadsColor{1, 0.86f, 0.3f, 1};

// Moves `mark` to `at` (world), shown on top; no change when it is already there, so
// a still table is not drawn again.
void Place(Element& mark, Vec2 at) {
    if (!mark.ActiveSelf()) mark.SetActive(true);
    const engine::Vec3 now = mark.WorldPosition();
    if (std::abs(now.x - at.x) > 0.01f || std::abs(now.y - at.y) > 0.01f) mark.SetWorldPosition({at.x, at.y, 0});
    if (mark.SiblingIndex() != mark.Parent()->ChildCount() - 1) mark.SetAsLastSibling();
}

void Hide(Element& mark) {
    if (mark.ActiveSelf()) mark.SetActive(false);
}

}  // namespace

void TrickMarks::MarkHighSevens() {
    const CardBuilder* builder = CardBuilder::instance.Get();
    Element* deck = GetEngine().SceneRoot().Find("DeckHolder/Deck");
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
    if (cards.empty() || cards.size() != views.size() || !hand->mGameManager) {
        Hide(*winningMark);
        Hide(*leaderMark);
        return;
    }
    const int winner = rules::GetWinnerIndex(cards, hand->mGameManager->GetTrumpType());
    const Element* view = winner >= 0 ? views[static_cast<size_t>(winner)] : nullptr;
    if (view && view->ActiveInHierarchy() && !view->IsCollapsed()) {
        marked_ = view;
        Place(*winningMark, view->WorldMatrix().Apply(view->RectMin() + view->Size() * 0.5f + kStarOnCard));
    } else {
        Hide(*winningMark);
    }
    if (!hand->_trickPlayerSequence.empty()) leader_ = hand->_trickPlayerSequence.front();
    if (leader_ >= 0 && leader_ < 3 && seats[leader_]) {
        Place(*leaderMark, seats[leader_]->WorldCenter() + kLeadsAtAvatar);
    } else {
        leader_ = -1;
        Hide(*leaderMark);
    }
}

TrickMarks& AddTrickMarks(Element& root) {
    auto& marks = root.CreateChild("TrickMarks").AddComponent<TrickMarks>();
    if (Element* managers = root.Find("Managers")) marks.hand = managers->GetComponent<HandManager>();
    for (int i = 0; i < 3; ++i) marks.seats[i] = root.Find("Seat" + std::to_string(i) + "/Profile/Avatar");
    Element& star = layout::Place(root, "TrickWinningMark", {0, 0}, {56, 56});
    layout::AddImage(star, "star");
    star.SetActive(false);
    Element& leads = layout::Place(root, "TrickLeaderMark", {0, 0}, {140, 36});
    auto& text = leads.AddComponent<engine::TextLabel>("LEADS", 28, kLeadsColor);
    text.bold = true;
    leads.SetActive(false);
    marks.winningMark = &star;
    marks.leaderMark = &leads;
    return marks;
}
