// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The structure of "GameScene": the names its builder gives the elements that other
// code looks up (components, the autopilot, the click-target hook, tests), and their
// paths from the scene root. A builder names an element with `names::`, a reader finds
// it with `paths::`; the two cannot disagree because each path is made of the names.
// The back panel, the dark overlay and the desktop panels are in scene_services_paths.h.
#include <string>
#include <string_view>

#include "scenes/element_path.h"
#include "scenes/scene_services_paths.h"

namespace gamescene {

namespace names {
// The caption every button builder gives its button, a panel's close button and heading.
using sceneservices::names::kCloseButton;
using sceneservices::names::kLabel;
using sceneservices::names::kTitle;

// The components that run the game, and the card toolkit with the card builder.
inline constexpr char kManagers[] = "Managers";
inline constexpr char kCardToolkit[] = "CardToolkit";
inline constexpr char kCardTemplate[] = "CardTemplate";

// The table.
inline constexpr char kTable[] = "Table";
inline constexpr char kRoundLabel[] = "RoundLabel";
inline constexpr char kDeckHolder[] = "DeckHolder";
inline constexpr char kDeck[] = "Deck";
inline constexpr char kTrickArea[] = "TrickArea";
inline constexpr char kPlace[] = "Place";  // "Place0".."Place2": where each seat's card lands
inline constexpr char kScoreButton[] = "ScoreButton";

// The trump indicator.
inline constexpr char kTrump[] = "Trump";
inline constexpr char kFrame[] = "Frame";
inline constexpr char kIcon[] = "Icon";

// A seat ("Seat0" is the human's) and what it shows.
inline constexpr char kSeat[] = "Seat";
inline constexpr char kTurn[] = "Turn";
inline constexpr char kShine[] = "Shine";
inline constexpr char kProfile[] = "Profile";
inline constexpr char kAvatar[] = "Avatar";
inline constexpr char kName[] = "Name";
inline constexpr char kScore[] = "Score";
inline constexpr char kDealerBadge[] = "DealerBadge";
inline constexpr char kHand[] = "Hand";

// The human's row on a layer of its own, and the panels of the human seat.
inline constexpr char kHumanHand[] = "HumanHand";
inline constexpr char kTrumpPanel[] = "TrumpPanel";
inline constexpr char kSuit[] = "Suit";  // "Suit0".."Suit3", in suit order
inline constexpr char kTick[] = "Tick";
inline constexpr char kCover[] = "Cover";
inline constexpr char kConfirmButton[] = "ConfirmButton";
inline constexpr char kTradingPanel[] = "TradingPanel";
inline constexpr char kProfilePlate[] = "ProfilePlate";
inline constexpr char kOtherPlayerDummy[] = "OtherPlayerDummy";
inline constexpr char kTradingHint[] = "Hint";  // what to do now in a trade
inline constexpr char kReason[] = "Reason";     // why the person trades, or chooses trump
inline constexpr char kHintButton[] = "HintButton";
inline constexpr char kHintText[] = "HintText";
inline constexpr char kHintMarker[] = "HintMarker";

// The score card.
inline constexpr char kScoreCardBackdrop[] = "ScoreCardBackdrop";
inline constexpr char kScoreCard[] = "ScoreCard";
inline constexpr char kScoreCardTargets[] = "ScoreCardTargets";
inline constexpr char kText[] = "Text";
inline constexpr char kDealNumber[] = "DealNumber";
inline constexpr char kHeader[] = "Header";
inline constexpr char kRows[] = "Rows";
inline constexpr char kContent[] = "Content";
inline constexpr char kRowTemplate[] = "RowTemplate";
inline constexpr char kRound[] = "Round";  // a row's round number; its tricks are "Score0".."Score2"
inline constexpr char kTarget[] = "Target";
inline constexpr char kTotals[] = "Totals";
inline constexpr char kTotal[] = "Total";
inline constexpr char kWinnerMark[] = "WinnerMark";
inline constexpr char kContinueButton[] = "ContinueButton";
inline constexpr char kNextRoundButton[] = "NextRoundButton";
inline constexpr char kLobbyButton[] = "LobbyButton";
inline constexpr char kPlayAgainButton[] = "PlayAgainButton";
inline constexpr char kReviewButton[] = "ReviewButton";
inline constexpr char kExpertNote[] = "ExpertNote";

// The round review over the score card.
inline constexpr char kRoundReview[] = "RoundReview";
inline constexpr char kTrades[] = "Trades";
inline constexpr char kTrickTitle[] = "TrickTitle";
inline constexpr char kTrickCards[] = "TrickCards";
inline constexpr char kTrickWinner[] = "TrickWinner";
inline constexpr char kPreviousButton[] = "PreviousButton";
inline constexpr char kNextButton[] = "NextButton";

// The desktop's additions on the table: the trick marks, the last trick, the keyboard
// focus and the lone card played by itself.
inline constexpr char kTrickMarks[] = "TrickMarks";
inline constexpr char kTrickWinningMark[] = "TrickWinningMark";
inline constexpr char kTrickLeaderMark[] = "TrickLeaderMark";
inline constexpr char kTrickVerdict[] = "TrickVerdict";
inline constexpr char kLastTrick[] = "LastTrick";
inline constexpr char kLastTrickPanel[] = "LastTrickPanel";
inline constexpr char kLastTrickButton[] = "LastTrickButton";
inline constexpr char kEmpty[] = "Empty";
inline constexpr char kSlot[] = "Slot";
inline constexpr char kWho[] = "Who";
inline constexpr char kKeyFocus[] = "KeyFocus";
inline constexpr char kKeyFocusMarker[] = "KeyFocusMarker";
inline constexpr char kAutoPlayLoneCard[] = "AutoPlayLoneCard";
// The captions that explain the table, and the rise of the card under the mouse.
inline constexpr char kTableCaptions[] = "TableCaptions";
inline constexpr char kTradeCaption[] = "TradeCaption";
inline constexpr char kRefusalCaption[] = "RefusalCaption";
inline constexpr char kHandHover[] = "HandHover";
}  // namespace names

namespace paths {
using scenepaths::kJoinedPath;

inline constexpr std::string_view kManagers = names::kManagers;
inline constexpr std::string_view kCardToolkit = names::kCardToolkit;
inline constexpr std::string_view kTable = names::kTable;
inline constexpr std::string_view kRoundLabel = names::kRoundLabel;
inline constexpr std::string_view kDeck = kJoinedPath<names::kDeckHolder, names::kDeck>;
inline constexpr std::string_view kTrickArea = names::kTrickArea;
inline constexpr std::string_view kScoreButton = names::kScoreButton;

inline constexpr std::string_view kTrump = names::kTrump;
inline constexpr std::string_view kTrumpFrame = kJoinedPath<names::kTrump, names::kFrame>;
inline constexpr std::string_view kTrumpIcon = kJoinedPath<names::kTrump, names::kIcon>;

inline constexpr std::string_view kHumanHandLayer = names::kHumanHand;
// The human's row of cards (seat 0's hand holder, moved to its layer).
inline constexpr std::string_view kHumanHand = kJoinedPath<names::kHumanHand, names::kHand>;

inline constexpr std::string_view kTrumpPanel = names::kTrumpPanel;
inline constexpr std::string_view kTrumpConfirmButton = kJoinedPath<names::kTrumpPanel, names::kConfirmButton>;
inline constexpr std::string_view kTrumpHintButton = kJoinedPath<names::kTrumpPanel, names::kHintButton>;
inline constexpr std::string_view kTradingPanel = names::kTradingPanel;
// The trading panel's count of cards still to trade.
inline constexpr std::string_view kTradingLabel = kJoinedPath<names::kTradingPanel, names::kLabel>;
inline constexpr std::string_view kTradingHint = kJoinedPath<names::kTradingPanel, names::kTradingHint>;
inline constexpr std::string_view kTradingReason = kJoinedPath<names::kTradingPanel, names::kReason>;
inline constexpr std::string_view kTrumpReason = kJoinedPath<names::kTrumpPanel, names::kReason>;
inline constexpr std::string_view kTrumpTitle = kJoinedPath<names::kTrumpPanel, names::kTitle>;
inline constexpr std::string_view kTradingHintButton = kJoinedPath<names::kTradingPanel, names::kHintButton>;
inline constexpr std::string_view kTradingProfilePlate = kJoinedPath<names::kTradingPanel, names::kProfilePlate>;
inline constexpr std::string_view kOtherPlayerDummy = names::kOtherPlayerDummy;
inline constexpr std::string_view kTableHintButton = names::kHintButton;
inline constexpr std::string_view kHintText = names::kHintText;
inline constexpr std::string_view kHintMarker = names::kHintMarker;

inline constexpr std::string_view kScoreCardBackdrop = names::kScoreCardBackdrop;
inline constexpr std::string_view kScoreCard = names::kScoreCard;
inline constexpr std::string_view kScoreCardTitle = kJoinedPath<names::kScoreCard, names::kTitle>;
inline constexpr std::string_view kScoreCardTitleText = kJoinedPath<kScoreCardTitle, names::kText>;
inline constexpr std::string_view kScoreCardDealNumber = kJoinedPath<names::kScoreCard, names::kDealNumber>;
inline constexpr std::string_view kScoreCardHeader = kJoinedPath<names::kScoreCard, names::kHeader>;
inline constexpr std::string_view kScoreCardRows = kJoinedPath<names::kScoreCard, names::kRows, names::kContent>;
inline constexpr std::string_view kScoreCardRowTemplate = kJoinedPath<names::kScoreCard, names::kRowTemplate>;
inline constexpr std::string_view kScoreCardTotals = kJoinedPath<names::kScoreCard, names::kTotals>;
inline constexpr std::string_view kContinueButton = kJoinedPath<names::kScoreCard, names::kContinueButton>;
inline constexpr std::string_view kNextRoundButton = kJoinedPath<names::kScoreCard, names::kNextRoundButton>;
inline constexpr std::string_view kLobbyButton = kJoinedPath<names::kScoreCard, names::kLobbyButton>;
inline constexpr std::string_view kPlayAgainButton = kJoinedPath<names::kScoreCard, names::kPlayAgainButton>;
inline constexpr std::string_view kReviewButton = kJoinedPath<names::kScoreCard, names::kReviewButton>;
inline constexpr std::string_view kExpertNote = kJoinedPath<names::kScoreCard, names::kExpertNote>;

inline constexpr std::string_view kRoundReview = names::kRoundReview;
inline constexpr std::string_view kReviewTitle = kJoinedPath<names::kRoundReview, names::kTitle>;
inline constexpr std::string_view kReviewTrump = kJoinedPath<names::kRoundReview, names::kTrump>;
inline constexpr std::string_view kReviewTrades = kJoinedPath<names::kRoundReview, names::kTrades>;
inline constexpr std::string_view kReviewTrickTitle = kJoinedPath<names::kRoundReview, names::kTrickTitle>;
inline constexpr std::string_view kReviewTrickCards = kJoinedPath<names::kRoundReview, names::kTrickCards>;
inline constexpr std::string_view kReviewTrickWinner = kJoinedPath<names::kRoundReview, names::kTrickWinner>;
inline constexpr std::string_view kReviewPreviousButton = kJoinedPath<names::kRoundReview, names::kPreviousButton>;
inline constexpr std::string_view kReviewNextButton = kJoinedPath<names::kRoundReview, names::kNextButton>;
inline constexpr std::string_view kReviewCloseButton = kJoinedPath<names::kRoundReview, names::kCloseButton>;

inline constexpr std::string_view kTrickMarks = names::kTrickMarks;
inline constexpr std::string_view kTrickWinningMark = names::kTrickWinningMark;
inline constexpr std::string_view kTrickLeaderMark = names::kTrickLeaderMark;
inline constexpr std::string_view kTrickVerdict = names::kTrickVerdict;
inline constexpr std::string_view kLastTrickPanel = names::kLastTrickPanel;
inline constexpr std::string_view kLastTrickEmpty = kJoinedPath<names::kLastTrickPanel, names::kEmpty>;
inline constexpr std::string_view kLastTrickButton = names::kLastTrickButton;
inline constexpr std::string_view kKeyFocus = names::kKeyFocus;
inline constexpr std::string_view kKeyFocusMarker = names::kKeyFocusMarker;
inline constexpr std::string_view kAutoPlayLoneCard = names::kAutoPlayLoneCard;
inline constexpr std::string_view kTableCaptions = names::kTableCaptions;
inline constexpr std::string_view kTradeCaption = names::kTradeCaption;
inline constexpr std::string_view kTradeCaptionText = kJoinedPath<names::kTradeCaption, names::kText>;
inline constexpr std::string_view kRefusalCaption = names::kRefusalCaption;
inline constexpr std::string_view kRefusalCaptionText = kJoinedPath<names::kRefusalCaption, names::kText>;
inline constexpr std::string_view kHandHover = names::kHandHover;

// --- Numbered elements ---------------------------------------------------------------
// "Seat<seat>" and what lies in it.
inline std::string SeatPath(int seat) { return scenepaths::Numbered(names::kSeat, seat); }
inline std::string SeatTurnPath(int seat) { return scenepaths::Join(SeatPath(seat), names::kTurn); }
inline std::string SeatShinePath(int seat) { return scenepaths::Join(SeatTurnPath(seat), names::kShine); }
inline std::string SeatHandPath(int seat) { return scenepaths::Join(SeatPath(seat), names::kHand); }
inline std::string SeatScorePath(int seat) { return scenepaths::Join(SeatPath(seat), names::kScore); }
inline std::string SeatDealerBadgePath(int seat) { return scenepaths::Join(SeatPath(seat), names::kDealerBadge); }
inline std::string SeatProfilePath(int seat) { return scenepaths::Join(SeatPath(seat), names::kProfile); }
inline std::string SeatAvatarPath(int seat) { return scenepaths::Join(SeatProfilePath(seat), names::kAvatar); }
inline std::string SeatNamePath(int seat) { return scenepaths::Join(SeatProfilePath(seat), names::kName); }
// Where seat `seat`'s card lands in the trick area.
inline std::string TrickPlacePath(int seat) {
    return scenepaths::Join(kTrickArea, scenepaths::Numbered(names::kPlace, seat));
}
// The trump panel's button for suit `suit`, and the tick and cover over it.
inline std::string TrumpSuitPath(int suit) {
    return scenepaths::Join(kTrumpPanel, scenepaths::Numbered(names::kSuit, suit));
}
inline std::string TrumpTickPath(int suit) { return scenepaths::Join(TrumpSuitPath(suit), names::kTick); }
inline std::string TrumpCoverPath(int suit) { return scenepaths::Join(TrumpSuitPath(suit), names::kCover); }
// The score card: seat `seat`'s column heading, total and winner's star.
inline std::string ScoreCardProfilePath(int seat) {
    return scenepaths::Join(kScoreCardHeader, scenepaths::Numbered(names::kProfile, seat));
}
inline std::string ScoreCardTotalPath(int seat) {
    return scenepaths::Join(kScoreCardTotals, scenepaths::Numbered(names::kTotal, seat));
}
inline std::string ScoreCardWinnerMarkPath(int seat) {
    return scenepaths::Join(kScoreCardTotals, scenepaths::Numbered(names::kWinnerMark, seat));
}
// In a score card row, relative to the row: seat `seat`'s tricks and its target.
inline std::string RowScoreName(int seat) { return scenepaths::Numbered(names::kScore, seat); }
inline std::string RowTargetName(int seat) { return scenepaths::Numbered(names::kTarget, seat); }
// The last trick panel's slot for seat `seat` and the seat's name in it.
inline std::string LastTrickSlotPath(int seat) {
    return scenepaths::Join(kLastTrickPanel, scenepaths::Numbered(names::kSlot, seat));
}
// The round review's line of seat `seat`'s hand.
inline std::string ReviewHandPath(int seat) {
    return scenepaths::Join(kRoundReview, scenepaths::Numbered(names::kHand, seat));
}
inline std::string LastTrickWhoPath(int seat) { return scenepaths::Join(LastTrickSlotPath(seat), names::kWho); }
}  // namespace paths

}  // namespace gamescene
