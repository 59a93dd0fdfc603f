// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The elements both scenes share ("GameScene" and "LobbyScene" build them with the same
// builders): the back panel, the dark overlay, and the desktop's settings and "How to
// play" panels. Names for the builders in `names::`, paths from the scene root in
// `paths::`, as in game_scene_paths.h.
#include <string>
#include <string_view>

#include "scenes/element_path.h"

namespace sceneservices {

namespace names {
inline constexpr char kDarkOverlay[] = "DarkOverlay";

inline constexpr char kBackPanel[] = "BackPanel";
inline constexpr char kDark[] = "Dark";
inline constexpr char kPanel[] = "Panel";
inline constexpr char kTitle[] = "Title";  // a panel's heading
inline constexpr char kMessage[] = "Message";
inline constexpr char kQuitButton[] = "QuitButton";
inline constexpr char kStayButton[] = "StayButton";
inline constexpr char kHowToPlayButton[] = "HowToPlayButton";
inline constexpr char kSettingsButton[] = "SettingsButton";
// The caption of every button the scene builders make.
inline constexpr char kLabel[] = "Label";
inline constexpr char kCloseButton[] = "CloseButton";

inline constexpr char kSettingsPanel[] = "SettingsPanel";
inline constexpr char kSpeedRow[] = "SpeedRow";
inline constexpr char kTrickStayRow[] = "TrickStayRow";
inline constexpr char kSoundRow[] = "SoundRow";
inline constexpr char kFourColourRow[] = "FourColourRow";
inline constexpr char kAutoPlayRow[] = "AutoPlayRow";
inline constexpr char kLanguageRow[] = "LanguageRow";
inline constexpr char kOpponentsRow[] = "OpponentsRow";
inline constexpr char kButton[] = "Button";  // a settings row's value button
inline constexpr char kResetButton[] = "ResetButton";
inline constexpr char kResetConfirm[] = "ResetConfirm";
inline constexpr char kYesButton[] = "YesButton";
inline constexpr char kNoButton[] = "NoButton";

inline constexpr char kHowToPlayPanel[] = "HowToPlayPanel";
inline constexpr char kOkButton[] = "OkButton";
}  // namespace names

namespace paths {
using scenepaths::kJoinedPath;

inline constexpr std::string_view kDarkOverlay = names::kDarkOverlay;

inline constexpr std::string_view kBackPanel = names::kBackPanel;
inline constexpr std::string_view kBackPanelDark = kJoinedPath<names::kBackPanel, names::kDark>;
// The panel itself (what slides in), under which its buttons lie.
inline constexpr std::string_view kBackPanelPanel = kJoinedPath<names::kBackPanel, names::kPanel>;
inline constexpr std::string_view kBackPanelTitle = kJoinedPath<kBackPanelPanel, names::kTitle>;
inline constexpr std::string_view kBackPanelMessage = kJoinedPath<kBackPanelPanel, names::kMessage>;
inline constexpr std::string_view kQuitButton = kJoinedPath<kBackPanelPanel, names::kQuitButton>;
inline constexpr std::string_view kStayButton = kJoinedPath<kBackPanelPanel, names::kStayButton>;
inline constexpr std::string_view kHowToPlayButton = kJoinedPath<kBackPanelPanel, names::kHowToPlayButton>;
inline constexpr std::string_view kSettingsButton = kJoinedPath<kBackPanelPanel, names::kSettingsButton>;

inline constexpr std::string_view kSettingsPanel = names::kSettingsPanel;
inline constexpr std::string_view kSpeedButton = kJoinedPath<names::kSettingsPanel, names::kSpeedRow, names::kButton>;
inline constexpr std::string_view kTrickStayButton =
    kJoinedPath<names::kSettingsPanel, names::kTrickStayRow, names::kButton>;
inline constexpr std::string_view kSoundButton = kJoinedPath<names::kSettingsPanel, names::kSoundRow, names::kButton>;
inline constexpr std::string_view kFourColourButton =
    kJoinedPath<names::kSettingsPanel, names::kFourColourRow, names::kButton>;
inline constexpr std::string_view kAutoPlayButton = kJoinedPath<names::kSettingsPanel, names::kAutoPlayRow, names::kButton>;
inline constexpr std::string_view kLanguageButton = kJoinedPath<names::kSettingsPanel, names::kLanguageRow, names::kButton>;
inline constexpr std::string_view kOpponentsButton =
    kJoinedPath<names::kSettingsPanel, names::kOpponentsRow, names::kButton>;
inline constexpr std::string_view kResetButton = kJoinedPath<names::kSettingsPanel, names::kResetButton>;
inline constexpr std::string_view kResetConfirm = kJoinedPath<names::kSettingsPanel, names::kResetConfirm>;
inline constexpr std::string_view kResetYesButton = kJoinedPath<kResetConfirm, names::kYesButton>;
inline constexpr std::string_view kResetNoButton = kJoinedPath<kResetConfirm, names::kNoButton>;
inline constexpr std::string_view kSettingsCloseButton = kJoinedPath<names::kSettingsPanel, names::kCloseButton>;

inline constexpr std::string_view kHowToPlayPanel = names::kHowToPlayPanel;
inline constexpr std::string_view kHowToPlayOkButton = kJoinedPath<names::kHowToPlayPanel, names::kOkButton>;

// The caption of the button at `button`.
inline std::string LabelOf(std::string_view button) { return scenepaths::Join(button, names::kLabel); }
}  // namespace paths

}  // namespace sceneservices
