// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The structure of "LobbyScene": the names its builders give the elements that other
// code looks up, and their paths from the scene root (`names::` for the builders,
// `paths::` for the readers, as in game_scene_paths.h). The back panel and the desktop
// panels are in scene_services_paths.h.
#include <string>
#include <string_view>

#include "scenes/element_path.h"
#include "scenes/scene_services_paths.h"

namespace lobbyscene {

namespace names {
// The caption every button builder gives its button, a panel's close button and heading.
using sceneservices::names::kCloseButton;
using sceneservices::names::kLabel;
using sceneservices::names::kTitle;

// Each name is a named constexpr array because a string literal cannot be passed to `kJoinedPath`
// as a template argument. Builders and path readers share the array, so changing its text here
// changes both together.
inline constexpr char kBackground[] = "Background";
inline constexpr char kLobbySystems[] = "LobbySystems";

// The lobby's own screen and its buttons.
inline constexpr char kLobby[] = "Lobby";
inline constexpr char kLogo[] = "Logo";
// Only the last part of the path. `paths::kHeader` is the joined "Lobby/Header", so the namespace
// decides which of the two a reader gets.
inline constexpr char kHeader[] = "Header";
// Serves twice: as the header's picture "Avatar", and as the stem of the numbered cells in the
// avatar panel, "Avatar0", "Avatar1" and so on. A new text here renames both.
inline constexpr char kAvatar[] = "Avatar";
inline constexpr char kName[] = "Name";
inline constexpr char kLevel[] = "Level";
// Shared by the header, the profile panel and the level-up panel. The parent in the path tells the
// bars apart, so look one up by its full path and not by this name alone.
inline constexpr char kXpBar[] = "XpBar";
inline constexpr char kXpText[] = "XpText";
inline constexpr char kGameButton[] = "GameButton";
inline constexpr char kContinueButton[] = "ContinueButton";
inline constexpr char kDealButton[] = "DealButton";
inline constexpr char kProfileButton[] = "ProfileButton";
inline constexpr char kAvatarButton[] = "AvatarButton";
inline constexpr char kShareButton[] = "ShareButton";
inline constexpr char kRatingButton[] = "RatingButton";
inline constexpr char kOpponentsButton[] = "OpponentsButton";
inline constexpr char kSoundButton[] = "SoundButton";
inline constexpr char kHowToPlayButton[] = "HowToPlayButton";
inline constexpr char kSettingsButton[] = "SettingsButton";

// The panels of a game start: a deal by number, and a new game over a saved one.
inline constexpr char kDealPanel[] = "DealPanel";
inline constexpr char kNumberInput[] = "NumberInput";
inline constexpr char kMessage[] = "Message";
inline constexpr char kPlayDealButton[] = "PlayDealButton";
// Used under the new-game panel by `paths::kNewGameCancelButton`. Panels that are simply dismissed
// use the shared `kCloseButton` instead.
inline constexpr char kCancelButton[] = "CancelButton";
inline constexpr char kNewGamePanel[] = "NewGamePanel";
inline constexpr char kNewGameButton[] = "NewGameButton";

// The stars that fly to the XP bar.
inline constexpr char kXpStars[] = "XpStars";

// The lobby's panels.
inline constexpr char kProfilePanel[] = "ProfilePanel";
inline constexpr char kNameInput[] = "NameInput";
// A stem, not a whole name: the index is added by `ProfileStatPath`, and the caption of the same
// index comes from `ProfileCaptionPath`.
inline constexpr char kStat[] = "Stat";  // "Stat0".."Stat3", each with "Caption<i>"
inline constexpr char kCaption[] = "Caption";
inline constexpr char kLevelStats[] = "LevelStats";
inline constexpr char kAvatarPanel[] = "AvatarPanel";
inline constexpr char kBigAvatar[] = "BigAvatar";
inline constexpr char kScrollView[] = "ScrollView";
// The last step before the cells, so `paths::kAvatarCells` ends here and `AvatarCellPath` adds the
// numbered part.
inline constexpr char kContent[] = "Content";  // the avatar cells "Avatar<i>"
inline constexpr char kRatingPanel[] = "RatingPanel";
inline constexpr char kStar[] = "Star";  // "Star0".."Star4"
inline constexpr char kSubmitButton[] = "SubmitButton";
inline constexpr char kLevelUpOverlay[] = "LevelUpOverlay";
inline constexpr char kLevelUpPanel[] = "LevelUpPanel";
inline constexpr char kBefore[] = "Before";
inline constexpr char kAfter[] = "After";
// The two layers of a level figure. They repeat under "Before" and "After", so a path to one needs
// the side first, as in "LevelUpPanel/Before/Black".
inline constexpr char kBlack[] = "Black";
inline constexpr char kColored[] = "Colored";
inline constexpr char kArrow[] = "Arrow";
inline constexpr char kClickHandler[] = "ClickHandler";
}  // namespace names

namespace paths {
using scenepaths::kJoinedPath;

// An element directly under the scene root has a path equal to its name. A constexpr view can only
// point at static storage, so these views may be kept and copied freely.
inline constexpr std::string_view kLobby = names::kLobby;
inline constexpr std::string_view kLogo = kJoinedPath<names::kLobby, names::kLogo>;
inline constexpr std::string_view kHeader = kJoinedPath<names::kLobby, names::kHeader>;
// Joins onto the path above and not onto the bare name: `kHeader` is found in this namespace as
// "Lobby/Header", which gives "Lobby/Header/Avatar". With `names::kHeader` it would still compile
// but give "Header/Avatar", which does not start at the root.
inline constexpr std::string_view kHeaderAvatar = kJoinedPath<kHeader, names::kAvatar>;
inline constexpr std::string_view kHeaderName = kJoinedPath<kHeader, names::kName>;
inline constexpr std::string_view kHeaderLevel = kJoinedPath<kHeader, names::kLevel>;
inline constexpr std::string_view kHeaderXpText = kJoinedPath<kHeader, names::kXpText>;
inline constexpr std::string_view kGameButton = kJoinedPath<names::kLobby, names::kGameButton>;
inline constexpr std::string_view kContinueButton = kJoinedPath<names::kLobby, names::kContinueButton>;
inline constexpr std::string_view kDealButton = kJoinedPath<names::kLobby, names::kDealButton>;
inline constexpr std::string_view kProfileButton = kJoinedPath<names::kLobby, names::kProfileButton>;
inline constexpr std::string_view kAvatarButton = kJoinedPath<names::kLobby, names::kAvatarButton>;
inline constexpr std::string_view kShareButton = kJoinedPath<names::kLobby, names::kShareButton>;
inline constexpr std::string_view kRatingButton = kJoinedPath<names::kLobby, names::kRatingButton>;
inline constexpr std::string_view kOpponentsButton = kJoinedPath<names::kLobby, names::kOpponentsButton>;
inline constexpr std::string_view kSoundButton = kJoinedPath<names::kLobby, names::kSoundButton>;
inline constexpr std::string_view kHowToPlayButton = kJoinedPath<names::kLobby, names::kHowToPlayButton>;
inline constexpr std::string_view kSettingsButton = kJoinedPath<names::kLobby, names::kSettingsButton>;

// The deal panel and the new-game panel lie under "Lobby", unlike the profile, avatar, rating and
// level-up panels, which are children of the root. Moving one in the builder means changing its
// path here as well.
inline constexpr std::string_view kDealPanel = kJoinedPath<names::kLobby, names::kDealPanel>;
// Extends `kDealPanel`, so it must stay below that constant. The result is
// "Lobby/DealPanel/NumberInput".
inline constexpr std::string_view kDealNumberInput = kJoinedPath<kDealPanel, names::kNumberInput>;
inline constexpr std::string_view kDealMessage = kJoinedPath<kDealPanel, names::kMessage>;
inline constexpr std::string_view kPlayDealButton = kJoinedPath<kDealPanel, names::kPlayDealButton>;
inline constexpr std::string_view kNewGamePanel = kJoinedPath<names::kLobby, names::kNewGamePanel>;
inline constexpr std::string_view kNewGameButton = kJoinedPath<kNewGamePanel, names::kNewGameButton>;
inline constexpr std::string_view kNewGameCancelButton = kJoinedPath<kNewGamePanel, names::kCancelButton>;

// A child of the root and not of the header whose bar the stars fly to, so its path has a single
// part.
inline constexpr std::string_view kXpStars = names::kXpStars;

inline constexpr std::string_view kProfilePanel = names::kProfilePanel;
// For a panel at the root, `names::kProfilePanel` and `paths::kProfilePanel` hold the same text,
// so either can start the join. That stops being true if the panel moves under another element.
inline constexpr std::string_view kProfileNameInput = kJoinedPath<names::kProfilePanel, names::kNameInput>;
inline constexpr std::string_view kProfileName = kJoinedPath<names::kProfilePanel, names::kName>;
inline constexpr std::string_view kProfileLevel = kJoinedPath<names::kProfilePanel, names::kLevel>;
inline constexpr std::string_view kProfileXpBar = kJoinedPath<names::kProfilePanel, names::kXpBar>;
inline constexpr std::string_view kProfileXpText = kJoinedPath<names::kProfilePanel, names::kXpText>;
inline constexpr std::string_view kProfileCloseButton = kJoinedPath<names::kProfilePanel, names::kCloseButton>;
inline constexpr std::string_view kAvatarPanel = names::kAvatarPanel;
inline constexpr std::string_view kBigAvatar = kJoinedPath<names::kAvatarPanel, names::kBigAvatar>;
inline constexpr std::string_view kAvatarScrollView = kJoinedPath<names::kAvatarPanel, names::kScrollView>;
// Three parts deep: "AvatarPanel/ScrollView/Content". It is built from `kAvatarScrollView`, so a
// change to the scroll view's place carries over to every cell path.
inline constexpr std::string_view kAvatarCells = kJoinedPath<kAvatarScrollView, names::kContent>;
inline constexpr std::string_view kAvatarCloseButton = kJoinedPath<names::kAvatarPanel, names::kCloseButton>;
inline constexpr std::string_view kRatingPanel = names::kRatingPanel;
inline constexpr std::string_view kRatingTitle = kJoinedPath<names::kRatingPanel, names::kTitle>;
inline constexpr std::string_view kRatingSubmitButton = kJoinedPath<names::kRatingPanel, names::kSubmitButton>;
inline constexpr std::string_view kRatingCloseButton = kJoinedPath<names::kRatingPanel, names::kCloseButton>;
// A sibling of the level-up panel and not its parent, so showing or hiding one does not by itself
// do the same to the other.
inline constexpr std::string_view kLevelUpOverlay = names::kLevelUpOverlay;
inline constexpr std::string_view kLevelUpPanel = names::kLevelUpPanel;
inline constexpr std::string_view kLevelUpTitle = kJoinedPath<names::kLevelUpPanel, names::kTitle>;
inline constexpr std::string_view kLevelUpBefore = kJoinedPath<names::kLevelUpPanel, names::kBefore>;
inline constexpr std::string_view kLevelUpAfter = kJoinedPath<names::kLevelUpPanel, names::kAfter>;
inline constexpr std::string_view kLevelUpArrow = kJoinedPath<names::kLevelUpPanel, names::kArrow>;
// The level figures, each drawn twice: a black shadow under the coloured figure.
inline constexpr std::string_view kLevelUpBeforeBlack = kJoinedPath<kLevelUpBefore, names::kBlack>;
// Text set on one layer does not reach the other, so a change of the "Before" figure has to go to
// both this path and `kLevelUpBeforeBlack`.
inline constexpr std::string_view kLevelUpBeforeColored = kJoinedPath<kLevelUpBefore, names::kColored>;
inline constexpr std::string_view kLevelUpAfterColored = kJoinedPath<kLevelUpAfter, names::kColored>;
inline constexpr std::string_view kLevelUpXpBar = kJoinedPath<names::kLevelUpPanel, names::kXpBar>;
inline constexpr std::string_view kLevelUpXpText = kJoinedPath<names::kLevelUpPanel, names::kXpText>;
inline constexpr std::string_view kLevelUpClickHandler = kJoinedPath<names::kLevelUpPanel, names::kClickHandler>;

// --- Numbered elements ---------------------------------------------------------------
inline std::string ProfileStatPath(int i) {
    // Built at run time because the index is not a constant. The result is an owned string: keep
    // it in a `std::string`, since a `string_view` made from the temporary would dangle. Index 0
    // gives "ProfilePanel/Stat0"; the index is not checked, and the panel's stats run from 0 to 3.
    return scenepaths::Join(kProfilePanel, scenepaths::Numbered(names::kStat, i));
}
inline std::string ProfileCaptionPath(int i) {
    // Takes the same index as `ProfileStatPath`, so 2 gives "ProfilePanel/Caption2", the caption
    // that goes with "Stat2".
    return scenepaths::Join(kProfilePanel, scenepaths::Numbered(names::kCaption, i));
}
inline std::string ProfileLevelStatsPath(int level) {
    // The level goes into the name as given, with no offset: 3 gives "ProfilePanel/LevelStats3".
    return scenepaths::Join(kProfilePanel, scenepaths::Numbered(names::kLevelStats, level));
}
// The avatar panel's cell for avatar `i`.
inline std::string AvatarCellPath(int i) {
    // Avatar 2 gives "AvatarPanel/ScrollView/Content/Avatar2". This is the cell itself; anything
    // inside it needs a further part joined on.
    return scenepaths::Join(kAvatarCells, scenepaths::Numbered(names::kAvatar, i));
}
// The rating panel's star `i` (0 is one star).
inline std::string RatingStarPath(int i) {
    // The index is one less than the rating it stands for: five stars is index 4,
    // "RatingPanel/Star4".
    return scenepaths::Join(kRatingPanel, scenepaths::Numbered(names::kStar, i));
}
}  // namespace paths

}  // namespace lobbyscene
