// SPDX-License-Identifier: GPL-3.0-or-later
// The round review panel of the game scene, over the score card: title, trump line,
// the three hands after the trades, the trades, one trick at a time with previous and
// next buttons, and a close button.
#include "common/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/text_catalog.h"
#include "gameplay/expert_note.h"
#include "gameplay/game_manager.h"
#include "gameplay/human_decision_log.h"
#include "gameplay/player.h"
#include "gameplay/round_review_panel.h"
#include "gameplay/score_card_manager.h"
#include "scenes/game_scene_parts.h"
#include "scenes/game_scene_widgets.h"
#include "scenes/game_scene_paths.h"

using game::ExpertNote;
using game::GameManager;
using game::HumanDecisionLog;
using game::Player;
using game::RoundReviewPanel;

namespace gamescene {

namespace {
// Builds the review panel once, hidden, and gives a RoundReviewPanel the labels it writes to; the
// buttons and the score card's review callback then drive that component. When a human holds seat
// 0 and the option is on, it also links a decision log on the player to a note on the score card,
// fed by callbacks for decisions, finished rounds and the booked game. The context must already
// hold the score card manager, which is dereferenced here.
constexpr engine::Vec2 kPanelSize{1500, 940};
const engine::Color kTextColor{0.1f, 0.1f, 0.12f, 1};
constexpr float kTextWidth = 1380;
}  // namespace

void BuildRoundReview(GameSceneContext& ctx) {
    engine::Element& panel = AddElement(*ctx.root, names::kRoundReview, {0, 0}, kPanelSize);
    engine::FadeGroup& group = panel.AddComponent<engine::FadeGroup>();
    // The picture takes touches, so a tap between the buttons stops here and does not reach the
    // score card underneath.
    AddImage(panel, "Background", "panel", {0, 0}, kPanelSize, true);
    RoundReviewPanel& review = panel.AddComponent<RoundReviewPanel>();
    review.mPanelCg = &group;
    review.mTitleText = &AddLabel(panel, names::kTitle, "", {0, 400}, {kTextWidth, 70}, 48, kTextColor);
    review.mTitleText->bold = true;
    review.mTrumpText = &AddLabel(panel, names::kTrump, "", {0, 330}, {kTextWidth, 50}, 34, kTextColor);
    // Seats 0, 1 and 2 land at y 250, 190 and 130. The last row ends at 103, clear of the trades
    // label, whose top is at 75.
    for (int s = 0; s < kSeatCount; ++s)
        review.mHandTexts[static_cast<std::size_t>(s)] =
            &AddLabel(panel, scenepaths::Numbered(names::kHand, s), "", {0, 250 - 60.0f * s},
                      {kTextWidth, 54}, 34, kTextColor);
    review.mTradesText =
        &AddLabel(panel, names::kTrades, "", {0, 10}, {kTextWidth, 130}, 28, kTextColor);
    review.mTrickTitleText =
        &AddLabel(panel, names::kTrickTitle, "", {0, -120}, {kTextWidth, 54}, 36, kTextColor);
    review.mTrickTitleText->bold = true;
    review.mTrickCardsText =
        &AddLabel(panel, names::kTrickCards, "", {0, -190}, {kTextWidth, 60}, 40, kTextColor);
    // Two lines: the winner, and what the expert would have played instead.
    review.mTrickWinnerText =
        &AddLabel(panel, names::kTrickWinner, "", {0, -265}, {kTextWidth, 100}, 34, kTextColor);
    // These are the table's own name labels, not copies. A seat without a profile leaves its entry
    // untouched.
    for (int s = 0; s < kSeatCount; ++s)
        if (ctx.seats[static_cast<std::size_t>(s)].profile)
            review.mSeatNameTexts[static_cast<std::size_t>(s)] =
                ctx.seats[static_cast<std::size_t>(s)].profile->playerNameText;

    // The listeners run long after this function returns, so they hold the component's address by
    // value. It sits on the same panel as the buttons.
    RoundReviewPanel* r = &review;
    AddButton(panel, names::kPreviousButton, "button_blue", "<", {-420, -370}, {200, 100})
        .AddListener([r] { r->OnPreviousTrickClick(); });
    AddButton(panel, names::kNextButton, "button_blue", ">", {-180, -370}, {200, 100})
        .AddListener([r] { r->OnNextTrickClick(); });
    AddButton(panel, names::kCloseButton, "button_red", engine::Tr("Close"), {380, -370}, {300, 100})
        .AddListener([r] { r->Close(); });
    panel.SetActive(false);

    review.mOnMainThread = !ctx.options.expertOnWorker;
    GameManager* game = ctx.gameManager;
    // Round() is called at the click, so the panel opens on the round held at that moment and not
    // on the one at build time.
    ctx.scoreCardManager->mOnReviewButtonClick = [r, game] { r->Open(game->Round()); };

    // The human's decisions and the game-over line on them; a computer seat 0 has
    // nobody to tell.
    auto* player = dynamic_cast<Player*>(ctx.players[0]);
    // The cast also gives null for a seat of another type. Returning here leaves the review panel
    // usable, with mDecisions and the note's callbacks not set.
    if (ctx.options.botAtSeatZero || !ctx.options.reviewHumanDecisions || !player) return;
    HumanDecisionLog& decisions = player->GetElement().AddComponent<HumanDecisionLog>();
    decisions.Watch(*player);
    review.mDecisions = &decisions;
    engine::Element& card = ctx.scoreCardManager->GetElement();
    ExpertNote& note = card.AddComponent<ExpertNote>();
    // The line fits a narrow gap on the card: it spans y -267 to -297, between the totals row
    // ending at -265 and the main buttons starting at -300.
    note.mText = &AddLabel(card, names::kExpertNote, "", {0, -282}, {1000, 30}, 24, kTextColor);
    note.mText->GetElement().SetActive(false);
    note.mDecisions = &decisions;
    note.mGameManager = game;
    note.mOnMainThread = !ctx.options.expertOnWorker;
    ExpertNote* n = &note;
    decisions.mOnDecision = [n](int round) { n->DecisionMade(round); };
    game->mOnRoundFinished = [n](const rules::RoundState& round) { n->AddRound(round); };
    ctx.scoreCardManager->mOnGameBooked = [n] { n->ShowAtGameOver(); };
}

}  // namespace gamescene
