// SPDX-License-Identifier: GPL-3.0-or-later
// The score card panel of the game scene: its backdrop, title, header profiles, the
// rows (made from a row template), the totals and the four buttons.
#include "common/game_text.h"
#include "common/panel_animations.h"
#include "common/player_profile.h"
#include "engine/core/log.h"
#include "gameplay/rules/round_rotation.h"
#include "gameplay/score_card_manager.h"
#include "gameplay/score_card_round_data_holder.h"
#include "scenes/game_scene_parts.h"
#include "scenes/game_scene_widgets.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"

using game::ScoreCardManager;
using game::ScoreCardRoundDataHolder;

namespace gamescene {

namespace {

// Builds the score card's backdrop and panel, both inactive and at zero alpha, and fills a
// ScoreCardManager with pointers to the parts it works on. No score rows are made here: the
// manager gets an inactive template whose prefab function builds one row under a given parent. The
// buttons call back into the manager. Seat profiles are read from the context, so the seat frames
// must be built first, and the manager is stored there for BuildRoundReview, which must run later.
constexpr engine::Vec2 kPanelSize{1100, 860};
constexpr float kRoundColumnX = -380;
// Header, rows and totals are all kRowWidth wide and centred alike, so using the same x in each
// keeps a seat's figures in one column. Seat 2's 160-wide score label ends at 370 + 80 = 450,
// exactly the row's right edge.
constexpr std::array<float, kSeatCount> kSeatColumnX{-150, 110, 370};
constexpr float kRowWidth = 900;
constexpr float kRowHeight = 52;
// A row and its gap take 52 + 8 = 60. The header ends at y 175 and the totals start at -205, so
// the 380 between them holds six rows; a larger kMaxRoundCount would need a new layout.
constexpr float kRowSpacing = 8;
const engine::Color kTextColor{0.1f, 0.1f, 0.12f, 1};
// A deep gold: a light one vanishes into the cream panel.
const engine::Color kTitleGold{0.87f, 0.52f, 0.04f, 1};

// One row: "Row" with "Round" and "Score0".."Score2".
engine::Element& BuildScoreRow(engine::Element& parent) {
    engine::Element& row = AddElement(parent, "Row", {0, 0}, {kRowWidth, kRowHeight});
    engine::Image& stripe = row.AddComponent<engine::Image>();
    stripe.color = {0, 0, 0, 0.06f};
    // The stripe is decoration only, so it must not catch touches.
    stripe.raycastTarget = false;
    auto& holder = row.AddComponent<ScoreCardRoundDataHolder>();
    holder.mRoundDataHolderTrans = &row;
    holder.mRoundCountText =
        &AddLabel(row, names::kRound, "", {kRoundColumnX, 0}, {120, kRowHeight}, 34, kTextColor);
    // Pushed in seat order, so index i in the list is seat i's score.
    for (int i = 0; i < kSeatCount; ++i)
        holder.mPlayerIScoreCountText.push_back(&AddLabel(
            row, paths::RowScoreName(i), "", {kSeatColumnX[static_cast<std::size_t>(i)], 0},
            {160, kRowHeight}, 36, kTextColor));
    return row;
}

// Draws the title twice: a black copy 3 right and 3 down, then the gold one, added later so that
// it lies on top. A changed title must go to both labels, or the shadow would show other words
// than the text.
GameText& BuildTitle(engine::Element& panel) {
    engine::Element& title = AddElement(panel, names::kTitle, {0, 370}, {800, 80});
    GameText& text = title.AddComponent<GameText>();
    text.blackText =
        &AddLabel(title, "Shadow", engine::Tr("Score Card"), {3, -3}, {800, 80}, 56, engine::Color::Black());
    text.coloredText =
        &AddLabel(title, names::kText, engine::Tr("Score Card"), {0, 0}, {800, 80}, 56, kTitleGold);
    text.blackText->bold = text.coloredText->bold = true;
    return text;
}

// Makes one header cell, with the avatar above the name. Cells are 200 wide and the seat columns
// 260 apart, which leaves 60 between neighbours. The profile type follows from the seat number
// alone.
PlayerProfile& BuildHeaderProfile(engine::Element& header, int seat) {
    engine::Element& holder =
        AddElement(header, scenepaths::Numbered(names::kProfile, seat),
                   {kSeatColumnX[static_cast<std::size_t>(seat)], 0}, {200, 150});
    auto& profile = holder.AddComponent<PlayerProfile>();
    // The header copies the seat's profile when the card is first shown.
    profile.mIsSettingProfileByDefault = false;
    profile.profileType = seat == 0 ? ProfileType::CLIENT : ProfileType::Bot;
    profile.playerAvatarImage = &AddImage(holder, names::kAvatar, "", {0, 15}, {90, 90});
    profile.playerNameText = &AddLabel(holder, names::kName, "", {0, -55}, {200, 36}, 28, kTextColor);
    profile.playerNameText->fitToWidth = true;  // a 16-letter name stays in its column
    return profile;
}

// Makes a 300 by 90 button that starts hidden. It returns the element and not the Button, because
// the manager's fields hold elements. The callback is taken by value and moved into the listener.
engine::Element& BuildButton(engine::Element& panel, const char* name, const char* sprite,
                             const char* caption, engine::Vec2 position,
                             std::function<void()> onClick) {
    engine::Button& button = AddButton(panel, name, sprite, caption, position, {300, 90});
    button.AddListener(std::move(onClick));
    button.GetElement().SetActive(false);
    return button.GetElement();
}

}  // namespace

void BuildScoreCard(GameSceneContext& ctx, GameSceneServices& services) {
    engine::Element& root = *ctx.root;

    // The card's own backdrop: it blocks touches on the table while the card is up.
    engine::Element& backdrop = AddFullElement(root, names::kScoreCardBackdrop);
    // The 70% black stays in the image's colour while the group carries the fade, so fading never
    // has to alter the colour.
    backdrop.AddComponent<engine::Image>().color = {0, 0, 0, 0.7f};
    engine::FadeGroup& backdropGroup = backdrop.AddComponent<engine::FadeGroup>();
    backdropGroup.alpha = 0;
    backdrop.SetActive(false);

    // Added to the root after the backdrop, so the panel is drawn over the darkening and not under
    // it.
    engine::Element& panel = AddElement(root, names::kScoreCard, {0, 0}, kPanelSize);
    engine::FadeGroup& panelGroup = panel.AddComponent<engine::FadeGroup>();
    panelGroup.alpha = 0;
    AddImage(panel, "Background", "panel", {0, 0}, kPanelSize, true);

    ScoreCardManager& card = panel.AddComponent<ScoreCardManager>();
    ctx.scoreCardManager = &card;
    card.mScoreCardDarkOverlayCg = &backdropGroup;
    card.mScoreCardCg = &panelGroup;
    card.mScoreCardTopText = &BuildTitle(panel);
    // Spans x 400 to 530, so it starts where the 800-wide title ends and stays inside the panel's
    // edge at 550.
    card.mDealNumberText =
        &AddLabel(panel, names::kDealNumber, "", {465, 370}, {130, 64}, 24, kTextColor);

    engine::Element& header = AddElement(panel, names::kHeader, {0, 250}, {kRowWidth, 150});
    AddLabel(header, "RoundColumn", engine::Tr("Round"), {kRoundColumnX, 0}, {160, 40}, 30, kTextColor);
    for (int i = 0; i < kSeatCount; ++i) {
        // The two lists run in parallel: index i is the same seat in both, the header's profile in
        // one and the table's in the other. Skipping a seat in either would pair the wrong
        // profiles.
        card.mScoreCardPlayerProfiles.push_back(&BuildHeaderProfile(header, i));
        card.mGamePlayerProfiles.push_back(ctx.seats[static_cast<std::size_t>(i)].profile);
    }

    // The rows hang from the top of the content, which grows downwards with each row.
    engine::Element& rows =
        AddElement(panel, names::kRows, {0, -10}, {kRowWidth, rules::kMaxRoundCount * (kRowHeight + kRowSpacing)});
    engine::Element& content = rows.CreateChild(names::kContent);
    // With anchor and pivot both at the top centre, position zero pins the content's top edge to
    // that of the rows area, and a change of height moves only the bottom edge. Two rows need 52 +
    // 8 + 52 = 112.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    content.SetSize({kRowWidth, 0});
    engine::VerticalLayoutGroup& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = kRowSpacing;
    card.mLayoutGroup = &layout;
    card.mScoreRoundDataHolder = &content;
    card.mContentTrans = &content;

    // The template hangs from the panel and not from the content, so the layout group does not
    // count it as a row.
    engine::Element& rowTemplate = panel.CreateChild(names::kRowTemplate);
    // The function captures nothing: a row depends only on its parent and the constants above, so
    // it can be built at any later time.
    rowTemplate.SetPrefab(
        [](engine::Element& parent) -> engine::Element& { return BuildScoreRow(parent); });
    rowTemplate.SetActive(false);
    card.mScoreCardRoundDataHolderPr = &rowTemplate;

    engine::Element& totals = AddElement(panel, names::kTotals, {0, -235}, {kRowWidth, 60});
    AddLabel(totals, names::kLabel, engine::Tr("Total"), {kRoundColumnX, 0}, {160, 60}, 34, kTextColor).bold = true;
    // Same seat order as in the rows, so index i is seat i's total.
    for (int i = 0; i < kSeatCount; ++i) {
        engine::TextLabel& total =
            AddLabel(totals, scenepaths::Numbered(names::kTotal, i), "0",
                     {kSeatColumnX[static_cast<std::size_t>(i)], 0}, {160, 60}, 40, kTextColor);
        total.bold = true;
        card.mPlayerITotalScoreCountTexts.push_back(&total);
    }

    ScoreCardManager* manager = &card;
    // Continue and Next Round share one place, so at most one of them should be active at a time.
    card.mContinueButtonGo =
        &BuildButton(panel, names::kContinueButton, "button_blue", engine::Tr("Continue"), {0, -345},
                     [manager] { manager->OnContinueButtonClick(); });
    card.mNextRoundButtonGo =
        &BuildButton(panel, names::kNextRoundButton, "button_green", engine::Tr("Next Round"), {0, -345},
                     [manager] { manager->OnNextRoundButtonClick(); });
    card.mLobbyButtonGo = &BuildButton(panel, names::kLobbyButton, "button_red", engine::Tr("Lobby"), {-180, -345},
                                       [manager] { manager->OnLobbyButtonClick(); });
    card.mPlayAgainButtonGo =
        &BuildButton(panel, names::kPlayAgainButton, "button_green", engine::Tr("Play Again"), {180, -345},
                     [manager] { manager->OnPlayAgainButtonClick(); });

    // Smaller than the main buttons, so it is made without BuildButton. It spans x -510 to -340
    // and clears the Lobby button, which starts at -330.
    engine::Button& review = AddButton(panel, names::kReviewButton, "button_blue", engine::Tr("Review"), {-425, -345},
                                       {170, 80});
    // The click goes through the manager because the review panel does not exist yet;
    // BuildRoundReview sets the manager's mOnReviewButtonClick later.
    review.AddListener([manager] { manager->OnReviewButtonClick(); });
    review.GetElement().SetActive(false);
    card.mReviewButtonGo = &review.GetElement();

    panel.SetActive(false);
    // The animation service is optional. Without it the panel is still complete, just not
    // registered. The backdrop is not registered in either case.
    if (services.panelAnimations) services.panelAnimations->mAllPanelTransforms.push_back(&panel);
}

}  // namespace gamescene
