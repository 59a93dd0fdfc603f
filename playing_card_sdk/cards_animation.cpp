// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/cards_animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/widgets.h"
#include "playing_card_sdk/card_builder.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The wait between stacking and the split: a timer of its own, whatever
// deckToInitDuration is.
constexpr float kStackWait = 0.25f;
// The glide onto the stack with scaling in, and each merged card's rescale.
constexpr float kStackScaleDuration = 0.25f;
// The wait after the last merge group before the shuffle counts as ended.
constexpr float kMergeSettle = 0.35f;

struct FrontAndBack {
    engine::Element* front = nullptr;
    engine::Element* back = nullptr;
};

// Flips read the layer indexes from the scene's builder; a scene without one
// uses the template's default layout.
FrontAndBack LayersOf(CardView& card, const CardBuilder* fallback) {
    const CardBuilder* builder = CardBuilder::instance.Get();
    if (!builder) builder = fallback;
    const int frontIndex = builder ? builder->cardFrontIndex : CardBuilder::kDefaultCardFrontIndex;
    const int backIndex = builder ? builder->cardBackIndex : CardBuilder::kDefaultCardBackIndex;
    return {card.GetChild(frontIndex), card.GetChild(backIndex)};
}

}  // namespace

void CardsAnimation::Awake() {
    instance = this;
}

// Turns a card face up in two steps, each half of duration: the back narrows to nothing, then the
// front widens. With 0.4 the picture changes at 0.2. The starting scales are set at once, so a
// card already showing its face jumps to its back first. Without both layers the returned sequence
// is empty.
engine::Sequence CardsAnimation::FlipCard(CardView& card, float duration) {
    auto [front, back] = LayersOf(card, cardBuilder);
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Sequence sequence = tweens.MakeSequence(card);
    if (!front || !back) return sequence;
    back->SetLocalScale({1, 1, 1});
    front->SetLocalScale({0, 1, 1});
    sequence.Append(tweens.ScaleX(*back, 0, duration / 2).SetEase(engine::Ease::InExpo))
        .Append(tweens.ScaleX(*front, 1, duration / 2).SetEase(engine::Ease::OutExpo));
    return sequence;
}

// Reads the front's x scale, so the answer follows a running flip: false while FlipCard narrows
// the back, true once the front starts to widen.
bool CardsAnimation::ShowsFace(CardView& card) const {
    auto [front, back] = LayersOf(card, cardBuilder);
    return front && front->LocalScale().x != 0;
}

// The reverse of FlipCard, except that duration is the length of each step rather than of the
// whole: 0.4 here takes 0.8 in all.
engine::Sequence CardsAnimation::HideCard(CardView& card, float duration) {
    auto [front, back] = LayersOf(card, cardBuilder);
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Sequence sequence = tweens.MakeSequence(card);
    if (!front || !back) return sequence;
    back->SetLocalScale({0, 1, 1});
    front->SetLocalScale({1, 1, 1});
    sequence.Append(tweens.ScaleX(*front, 0, duration).SetEase(engine::Ease::InExpo))
        .Append(tweens.ScaleX(*back, 1, duration).SetEase(engine::Ease::OutExpo));
    return sequence;
}

engine::Tween CardsAnimation::RotateCard(CardView& card, Vec3 target, float duration) {
    return GetEngine().Tweens().Rotate(card, target, duration, engine::RotateMode::Fast);
}

engine::Tween CardsAnimation::MoveCardTo(CardView& card, Vec2 targetPos, Vec2 offset,
                                         float duration) {
    return GetEngine().Tweens().AnchorPos(card, targetPos + offset, duration);
}

// Tints the Image on the front's background layer. The indexes come from this component's own
// cardBuilder or the defaults; CardBuilder::instance is not consulted as it is for flips. An empty
// Tween comes back when a layer or its Image is absent.
engine::Tween CardsAnimation::ColorCard(CardView& card, engine::Color color, float dur) {
    const int frontIndex =
        cardBuilder ? cardBuilder->cardFrontIndex : CardBuilder::kDefaultCardFrontIndex;
    const int backgroundIndex =
        cardBuilder ? cardBuilder->backgroundIndex : CardBuilder::kDefaultBackgroundIndex;
    engine::Element* front = card.GetChild(frontIndex);
    engine::Element* background = front ? front->GetChild(backgroundIndex) : nullptr;
    engine::Image* image = background ? background->GetComponent<engine::Image>() : nullptr;
    if (!image) return {};
    return GetEngine().Tweens().Color(*image, color, dur);
}

Vec2 CardsAnimation::GetCardIOffsetInDeck(int index) const {
    return {static_cast<float>(index) * cardXGap, static_cast<float>(index) * cardYGap};
}

// Each shuffle stage asks again, so moving initialCardsTransform mid-shuffle shifts the targets of
// the stages still to come.
Vec2 CardsAnimation::DeckBasePosition() const {
    return initialCardsTransform ? initialCardsTransform->AnchoredPosition() : Vec2{0, 0};
}

// Starts the shuffle and returns at once; timers then run the stages in turn: stack, split, merge.
// The caller's deck is not reordered, since the shuffle is purely visual. An empty deck still
// passes through all the timers, so shuffleEnded is called for it too.
void CardsAnimation::ShuffleDeckAnim(const std::vector<CardView*>& deck, bool isShufflingSideways,
                                     std::function<void()> shuffleEnded,
                                     bool isCardsScalingInAnimation) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    // The stages hold the views weakly: a view destroyed mid-shuffle is skipped.
    ViewList copy(deck.begin(), deck.end());
    // Rounds down, so 7 cards split into 3 and 4. It must be taken here, before copy is moved into
    // the timer.
    const int halfLen = static_cast<int>(copy.size()) / 2;
    const Vec2 base = DeckBasePosition();

    for (std::size_t k = 0; k < copy.size(); ++k) {
        CardView* card = copy[k].Get();
        if (!card) continue;
        const Vec2 stackPosition = base + GetCardIOffsetInDeck(static_cast<int>(k));
        if (isCardsScalingInAnimation) {
            // The glide lasts as long as kStackWait, so it ends when the split begins. A longer
            // one would still be moving the card when the split sets a new target.
            tweens.AnchorPos(*card, stackPosition, kStackScaleDuration);
            tweens.Scale(*card, shuffleCardsScale, kStackScaleDuration);
        } else {
            card->SetAnchoredPosition(stackPosition);
            card->SetLocalScale(shuffleCardsScale);
        }
        card->SetSiblingIndex(kTopSiblingIndex);
        // The later stages do not rotate, so after a shuffle that is not sideways the cards stay
        // at -90 degrees.
        if (!isShufflingSideways) RotateCard(*card, {0, 0, -90}, deckToInitDuration);
        card->SetActive(true);
    }

    // The callback is mutable because it moves shuffleEnded on to the next stage, which also means
    // it can run properly just once.
    tweens.Delay(*this, kStackWait,
                 [this, copy = std::move(copy), halfLen, isShufflingSideways,
                  shuffleEnded = std::move(shuffleEnded)]() mutable {
                     MoveCardsToLeftAndRightHand(copy, halfLen, isShufflingSideways,
                                                 std::move(shuffleEnded));
                 });
}

void CardsAnimation::MoveCardsToLeftAndRightHand(const ViewList& deck, int halfLen,
                                                 bool isShufflingSideways,
                                                 std::function<void()> shuffleEnded) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    ViewList leftHandTransList;
    ViewList rightHandTransList;
    // Added for the first half and subtracted for the second, so the piles end up two gaps apart:
    // a gap of 100 separates them by 200.
    const Vec2 splitOffset =
        isShufflingSideways ? Vec2{leftRightPosXGap, 0} : Vec2{0, leftRightPosYGap};
    const Vec2 base = DeckBasePosition();

    int j = 0;
    for (int i = 0; i < static_cast<int>(deck.size()); ++i) {
        // Restarts the slot count so that the second pile also begins at the base offset instead
        // of continuing the first.
        if (i == halfLen) j = 0;
        const bool isFirstHalf = i < halfLen;
        const Vec2 stacked = base + GetCardIOffsetInDeck(j);
        const Vec2 target = isFirstHalf ? stacked + splitOffset : stacked - splitOffset;
        (isFirstHalf ? leftHandTransList : rightHandTransList).push_back(deck[i]);
        // Counted before the null test: a destroyed view keeps its slot and its place in its half,
        // so the spacing of the others is unchanged.
        ++j;
        CardView* card = deck[i].Get();
        if (!card) continue;
        tweens.AnchorPos(*card, target, shuffleCardsToHandDuration).SetEase(engine::Ease::Flash);
        card->SetSiblingIndex(kTopSiblingIndex);
        tweens.Scale(*card, shuffleHandCardsScale, shuffleCardsToHandDuration);
    }

    tweens.Delay(*this, shuffleCardsToHandDuration,
                 [this, left = std::move(leftHandTransList), right = std::move(rightHandTransList),
                  shuffleEnded = std::move(shuffleEnded)]() mutable {
                     RegroupCardsFromHand(std::move(left), std::move(right),
                                          std::move(shuffleEnded));
                 });
}

void CardsAnimation::MergeCardOntoDeck(CardView& card, int slot, float delay) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    // The tween may start long after this call, so its callback holds the view weakly and checks
    // it again.
    engine::Ref<CardView> ref(card);
    tweens.AnchorPos(card, DeckBasePosition() + GetCardIOffsetInDeck(slot), handToInitDuration)
        .SetDelay(delay)
        .OnStart([ref] {
            if (CardView* view = ref.Get()) view->SetSiblingIndex(kTopSiblingIndex);
        });
    tweens.Scale(card, shuffleCardsScale, kStackScaleDuration).SetDelay(delay);
}

// Interleaves the halves in groups of cardMoveCount, scheduling every move now with a growing
// delay. For 7 cards in groups of 2, the left gives slots 0-1, the right 2-3, the left 4, the
// right 5, and the leftover right card takes slot 6. Those five groups start at 0, 1, 2, 3 and 4
// times shuffleNextCardMoveDelay.
void CardsAnimation::RegroupCardsFromHand(ViewList leftHandTransList, ViewList rightHandTransList,
                                          std::function<void()> shuffleEnded) {
    float delay = 0;
    int k = 0;
    // Works on delay and k by reference: each call uses the delay reached so far and continues the
    // slot numbering. Destroyed views still use up a slot.
    auto mergeGroup = [&](const ViewList& list, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i, ++k)
            if (CardView* card = list[i].Get()) MergeCardOntoDeck(*card, k, delay);
    };
    // At least 1, because a step of 0 would erase nothing and the loop below would never end.
    const std::size_t step = static_cast<std::size_t>(std::max(1, cardMoveCount));

    while (!leftHandTransList.empty()) {
        const std::size_t n = std::min(step, leftHandTransList.size());
        const std::size_t fromRight = std::min(n, rightHandTransList.size());
        mergeGroup(leftHandTransList, n);
        delay += shuffleNextCardMoveDelay;
        mergeGroup(rightHandTransList, fromRight);
        delay += shuffleNextCardMoveDelay;
        leftHandTransList.erase(leftHandTransList.begin(),
                                leftHandTransList.begin() + static_cast<std::ptrdiff_t>(n));
        rightHandTransList.erase(
            rightHandTransList.begin(),
            rightHandTransList.begin() + static_cast<std::ptrdiff_t>(fromRight));
    }
    // An odd deck leaves the second half one card longer; it goes on top as a last
    // group rather than staying where the split put it.
    if (!rightHandTransList.empty()) {
        mergeGroup(rightHandTransList, rightHandTransList.size());
        delay += shuffleNextCardMoveDelay;
        rightHandTransList.clear();
    }

    // By now delay is one step past the start of the last group, so that group has
    // shuffleNextCardMoveDelay plus kMergeSettle to land. If handToInitDuration is raised above
    // that sum, shuffleEnded runs while cards are still gliding.
    GetEngine().Tweens().Delay(*this, delay + kMergeSettle,
                               [shuffleEnded = std::move(shuffleEnded)] {
                                   if (shuffleEnded) shuffleEnded();
                               });
}
