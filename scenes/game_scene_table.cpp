// SPDX-License-Identifier: GPL-3.0-or-later
// The table content of the game scene: felt, round label, deck, trick area, trump
// indicator and the three seat frames.
#include "common/player_profile.h"
#include "engine/core/log.h"
#include "gameplay/player_turn_indication_manager.h"
#include "gameplay/ui_manager.h"
#include "scenes/game_scene_parts.h"
#include "scenes/game_scene_widgets.h"
#include "engine/core/text_catalog.h"
#include "scenes/game_scene_paths.h"

using game::PlayerTurnIndicationManager;

namespace gamescene {

namespace {

struct SeatPlacement {
    engine::Vec2 seat;     // the seat's place on the canvas
    engine::Vec2 profile;  // relative to the seat
    engine::Vec2 score;
    engine::Vec2 dealerBadge;
    engine::Vec2 hand;
};

// Seat 0 at the bottom left of its row, clear of the banner strip; the computer seats
// down the sides, each with its avatar, name and "won / target" at the top of its
// column and its fan below them. The dealer badge sits on the avatar's upper corner
// towards the screen's edge.
constexpr std::array<SeatPlacement, kSeatCount> kSeatPlacements{{
    {{0, -395}, {-560, 55}, {-400, 55}, {-615, 115}, {0, 0}},
    {{-790, 60}, {0, 170}, {0, 25}, {-55, 225}, {0, -185}},
    {{790, 60}, {0, 170}, {0, 25}, {55, 225}, {0, -185}},
}};

constexpr engine::Vec2 kAvatarSize{120, 120};
constexpr engine::Color kBadgeLetter{0.106f, 0.106f, 0.122f, 1};  // the badge's dark ink
constexpr engine::Color kTableCaption{0.86f, 0.93f, 0.88f, 0.85f};  // light words on the felt

}  // namespace

void BuildTableBackground(GameSceneContext& ctx) {
    engine::Element& table = AddFullElement(*ctx.root, names::kTable);
    table.AddComponent<engine::Image>(engine::SpriteAsset{"table_felt"});
    AddLabel(*ctx.root, names::kRoundLabel, engine::TrNumber("ROUND - %d", 1), {-760, 480}, {360, 64}, 44).bold = true;
}

void BuildDeckAndTrickArea(GameSceneContext& ctx) {
    // The deck position sits at (0, 0) inside its holder: the shuffle stacks cards from
    // its anchored position and the deck reset gathers them under it, so both agree.
    engine::Element& holder = AddElement(*ctx.root, names::kDeckHolder, {0, 250}, {140, 200});
    ctx.deck = &AddElement(holder, names::kDeck, {0, 0}, {140, 200});

    // Raised so the human's played card lands clear of the human's row.
    engine::Element& trickArea = AddElement(*ctx.root, names::kTrickArea, {0, 0}, {600, 400});
    constexpr std::array<engine::Vec2, kSeatCount> kPlaces{{{0, -110}, {-170, 40}, {170, 40}}};
    for (int i = 0; i < kSeatCount; ++i)
        ctx.playedCardPlaces[static_cast<std::size_t>(i)] =
            &AddElement(trickArea, scenepaths::Numbered(names::kPlace, i),
                        kPlaces[static_cast<std::size_t>(i)], {140, 200});
}

void BuildTrumpIndicator(GameSceneContext& ctx) {
    engine::Element& trump = AddElement(*ctx.root, names::kTrump, {780, 420}, {120, 160});
    engine::FadeGroup& group = trump.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    AddImage(trump, names::kFrame, "trump_frame_black", {0, 0}, {120, 160});
    AddImage(trump, names::kIcon, "suit_big_spade", {0, 0}, {72, 72});
    // The word beside the suit: an unlabelled suit in the corner says nothing to a newcomer.
    AddLabel(trump, "Caption", engine::Tr("TRUMP"), {-140, 0}, {150, 44}, 32, kTableCaption).bold = true;
    trump.SetActive(false);
}

void BuildSeatFrames(GameSceneContext& ctx) {
    for (int i = 0; i < kSeatCount; ++i) {
        const SeatPlacement& place = kSeatPlacements[static_cast<std::size_t>(i)];
        SeatFrame& frame = ctx.seats[static_cast<std::size_t>(i)];
        frame.index = i;
        frame.seat = &AddElement(*ctx.root, paths::SeatPath(i), place.seat, {200, 200});

        // The turn shine spins behind the avatar.
        engine::Element& turn = AddElement(*frame.seat, names::kTurn, place.profile, {210, 210});
        engine::FadeGroup& turnGroup = turn.AddComponent<engine::FadeGroup>();
        turnGroup.alpha = 0;
        turn.SetLocalScale({0, 0, 0});
        engine::Image& shine = AddImage(turn, names::kShine, "turn_shine", {0, 0}, {210, 210});
        frame.turn = &turn.AddComponent<PlayerTurnIndicationManager>();
        frame.turn->mShineAndPlayAgainHolderCg = &turnGroup;
        frame.turn->mShineTrans = &shine.GetElement();

        engine::Element& profileHolder =
            AddElement(*frame.seat, names::kProfile, place.profile, {240, 180});
        engine::Image& avatar =
            AddImage(profileHolder, names::kAvatar, i == 0 ? "avatar_player_0" : "avatar_bot_0", {0, 0},
                     kAvatarSize);
        engine::TextLabel& name =
            AddLabel(profileHolder, names::kName, i == 0 ? engine::Tr("You") : engine::Tr("Bot"), {0, -85}, {240, 40}, 30);
        name.fitToWidth = true;  // the player's name may be 16 wide letters
        frame.profileHolder = &profileHolder;
        frame.avatar = &avatar.GetElement();
        frame.profile = &profileHolder.AddComponent<PlayerProfile>();
        frame.profile->playerAvatarImage = &avatar;
        frame.profile->playerNameText = &name;
        frame.profile->profileType = i == 0 ? ProfileType::CLIENT : ProfileType::Bot;

        frame.score = &AddLabel(*frame.seat, names::kScore, "", place.score, {160, 50}, 40);
        frame.score->bold = true;
        // The figure's legend: tricks taken this round, then the seat's target.
        AddLabel(*frame.seat, "ScoreCaption", engine::Tr("tricks / target"), place.score + engine::Vec2{0, -38}, {200, 28}, 22,
                 kTableCaption);

        engine::Element& badge =
            AddImage(*frame.seat, names::kDealerBadge, "dealer_badge", place.dealerBadge, {64, 64})
                .GetElement();
        // TRANSLATORS: the letter on the dealer's badge, the first of the word "Dealer".
        AddLabel(badge, "Letter", engine::Tr("D"), {0, 2}, {64, 64}, 34, kBadgeLetter).bold = true;
        frame.dealerBadge = &badge.AddComponent<engine::FadeGroup>();
        frame.dealerBadge->alpha = 0;
        badge.SetActive(false);

        // Drawn last in the seat, so the cards lie over the seat's profile.
        frame.hand = &AddElement(*frame.seat, names::kHand, place.hand, {140, 200});
    }
}

}  // namespace gamescene
