// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "GameScene": the table of three seats, the deck, the trick area, the trump
// indicator, the round label, the score card and the game's services.
//
// Element paths (from the scene root) that tests, the human seat and the front end
// rely on (their names and paths are defined in scenes/game_scene_paths.h):
//   Table                                   the felt ("table_felt"), whole canvas
//   RoundLabel                              "ROUND - n"
//   ScoreButton                             opens the score card (continue form)
//   DeckHolder/Deck                         the deck position (initialCardsTransform);
//                                           new card views are made under it
//   TrickArea/Place0..Place2                where each seat's played card lands
//   Trump, Trump/Frame, Trump/Icon          the trump indicator (FadeGroup on Trump)
//   Seat0..Seat2                            the seat components (seat order)
//     SeatN/Turn, SeatN/Turn/Shine          turn indicator (FadeGroup + "turn_shine")
//     SeatN/Profile, /Avatar, /Name         PlayerProfile (CLIENT on seat 0, Bot else);
//                                           Avatar is where won tricks disappear
//     SeatN/Score                           "won / target"
//     SeatN/DealerBadge                     "dealer_badge" with a FadeGroup
//     SeatN/Hand                            the hand holder (mCenterTrans)
//   Managers                                GameManager, HandManager, CardTradingManager,
//                                           DeckManager, UIManager, GameFlowWatch
//   CardToolkit                             CardsHelper, CardBuilder, CardsAnimation;
//   CardToolkit/CardTemplate                the card template (inactive)
//   DarkOverlay, BackPanel                  from AddGameSceneServices
//   ScoreCardBackdrop                       the score card's own dark backdrop
//   ScoreCard                               the score card panel (ScoreCardManager), with
//     Title (GameText), DealNumber ("Deal n"), Header/Profile0..2 (/Avatar, /Name), Rows/Content (the rows,
//     VerticalLayoutGroup; row i is "Row" with Round, Score0..Score2), RowTemplate,
//     Totals/Total0..2, ContinueButton, NextRoundButton, LobbyButton, PlayAgainButton
//     (each with a caption "Label"), ReviewButton (between rounds and at the end)
//   RoundReview                             the round review (RoundReviewPanel): Title,
//     Trump, Hand0..2, Trades, TrickTitle, TrickCards, TrickWinner, PreviousButton,
//     NextButton, CloseButton
#include <optional>

#include "engine/core/element.h"
#include "engine/core/engine.h"
#include "common/opponent_level.h"

inline constexpr const char* kGameSceneName = "GameScene";

struct GameSceneOptions {
    // GameSceneOptions{true}: the computer-only table with the other fields as given.
    GameSceneOptions(bool computerAtSeatZero = false) : botAtSeatZero(computerAtSeatZero) {}  // NOLINT
    // Seat 0 becomes a computer seat, so whole games run without a human (tests,
    // benchmarks, the headless autopilot).
    bool botAtSeatZero = false;
    // The computer seats 1 and 2 play at this level; unset: the stored setting
    // (kOpponentsSettingKey).
    std::optional<OpponentLevel> opponents;
    // The level of a computer seat 0.
    OpponentLevel seatZeroLevel = OpponentLevel::Normal;
    // The expert's decisions (computer seats, hints, reviews) are worked out on a
    // worker thread, so no frame waits on them: the window's way. Off, they run on the
    // main thread, for runs on the virtual clock (tests, headless games), whose timing
    // must not depend on how fast a worker is.
    bool expertOnWorker = false;
    // The expert looks over the person's decisions (the review's marks, the score
    // card's count of decisions it would have made differently, kept in the saved game).
    // Off where nobody reads them: headless runs, where it tripled a game's cost.
    bool reviewHumanDecisions = true;
};

void BuildGameScene(engine::Element& root, const GameSceneOptions& options = {});
void RegisterGameScene(engine::Engine& engine, const GameSceneOptions& options = {});
