// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CardsAnimation: the card movements the game composes. Every operation starts
// tweens and returns at once; callers chain on the returned Tween or Sequence,
// or, for the shuffle, pass a callback run when it has ended. Only the look of
// the views changes (position, rotation, scale, colour, drawing order); list
// order is decided by the list helpers before an animation runs.
//
// Tweens are linked to the card they move, and the shuffle's stage timers to this
// component, so a scene change in the middle of an animation stops it quietly.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "playing_card_sdk/card_entry.h"

class CardBuilder;

class CardsAnimation final : public engine::Component {
  public:
    static inline engine::Ref<CardsAnimation> instance;

    // Source of the front's background index for ColorCard.
    CardBuilder* cardBuilder = nullptr;
    // The deck's place: stacks are laid out from its anchored position, in the
    // views' parent's coordinates, and the deck manager gathers views under it.
    // Scenes therefore make it the views' parent (CardBuilder::uiCardsParent) and
    // keep it at its own parent's origin, so stacking and gathering agree.
    engine::Element* initialCardsTransform = nullptr;

    int32_t cardMoveCount = 2;  // cards each half gives per merge step
    float leftRightPosXGap = 150;
    float leftRightPosYGap = 150;
    float deckToInitDuration = 0.25f;         // quarter turn of an upright shuffle
    float handToInitDuration = 0.1f;          // each card's move back onto the deck
    float shuffleCardsToHandDuration = 0.5f;  // the split, and the wait before the merge
    float shuffleNextCardMoveDelay = 0.2f;    // between one merge group and the next
    engine::Vec3 shuffleCardsScale{1, 1, 1};
    engine::Vec3 shuffleHandCardsScale{1, 1, 1};
    static constexpr float kDefaultCardGap = 0.25f;
    float cardXGap = kDefaultCardGap;  // per-card offset in a stacked deck
    float cardYGap = kDefaultCardGap;

    // Bringing a view to the top moves it to this sibling position, which is last
    // as long as its parent has no more than this many children.
    static constexpr int kTopSiblingIndex = 100;

    void Awake() override;
    const char* TypeName() const override { return "CardsAnimation"; }

    // Face up in `duration` in all. The card is first snapped face down, whatever
    // it showed, then the back narrows (InExpo) and the front widens (OutExpo).
    engine::Sequence FlipCard(CardView& card, float duration = 0.5f);
    // Face down; note it takes 2 x `duration`: the front narrows in `duration`
    // (InExpo), then the back widens in `duration` (OutExpo). Snaps face up first.
    engine::Sequence HideCard(CardView& card, float duration = 0.5f);
    // Whether any of the card's front shows (face up, or turning either way). HideCard
    // first snaps a card face up, so a card the human may not see is hidden only when
    // this holds.
    bool ShowsFace(CardView& card) const;
    // To the absolute local Euler angles `target`, the shortest way.
    engine::Tween RotateCard(CardView& card, engine::Vec3 target, float duration = 0.5f);
    // Anchored position to `targetPos` + `offset`.
    engine::Tween MoveCardTo(CardView& card, engine::Vec2 targetPos, engine::Vec2 offset,
                             float duration = 0.5f);
    // Tints the front's background image.
    engine::Tween ColorCard(CardView& card, engine::Color color, float dur = 0.35f);

    // The riffle: stack the views on the deck, split them into two halves, merge
    // them back `cardMoveCount` at a time from alternating halves, then run
    // `shuffleEnded` once. With the defaults and 30 cards sideways it ends 4.3 s
    // after the call. The list is copied: later changes to the caller's list have
    // no effect. An upright shuffle leaves every card turned to -90 degrees.
    void ShuffleDeckAnim(const std::vector<CardView*>& deck, bool isShufflingSideways,
                         std::function<void()> shuffleEnded,
                         bool isCardsScalingInAnimation = false);

  private:
    using ViewList = std::vector<engine::Ref<CardView>>;
    void MoveCardsToLeftAndRightHand(const ViewList& deck, int halfLen, bool isShufflingSideways,
                                     std::function<void()> shuffleEnded);
    void RegroupCardsFromHand(ViewList leftHandTransList, ViewList rightHandTransList,
                              std::function<void()> shuffleEnded);
    engine::Vec2 GetCardIOffsetInDeck(int index) const;
    engine::Vec2 DeckBasePosition() const;
    // Moves one card back onto the deck at stack slot `slot` after `delay`.
    void MergeCardOntoDeck(CardView& card, int slot, float delay);
};
