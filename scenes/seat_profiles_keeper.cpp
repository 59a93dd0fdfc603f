// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/seat_profiles_keeper.h"

#include <sstream>
#include <string>

#include "common/player_profile.h"
#include "engine/core/engine.h"
#include "gameplay/game_manager.h"

namespace {
// One line per seat: the picture's name, a tab, the seat's name.
std::string Write(const std::array<PlayerProfile*, rules::kSeatCount>& profiles) {
    std::string text;
    for (const PlayerProfile* p : profiles) {
        // A missing profile, picture or name becomes an empty field, so the seat still takes its
        // line and later seats stay aligned.
        const std::string picture = p && p->playerAvatarImage ? p->playerAvatarImage->sprite.name : "";
        const std::string name = p && p->playerNameText ? p->playerNameText->text : "";
        text += picture + '\t' + name + '\n';
    }
    return text;
}
}  // namespace

void SeatProfilesKeeper::Update() {
    if (_done || !mGameManager) return;
    // Set before either branch, so the save or restore runs once, in the first Update that finds a
    // game manager.
    _done = true;
    engine::PrefsStore& prefs = GetEngine().Prefs();
    if (!mGameManager->WasResumed()) {
        prefs.SetString(kSavedSeatProfilesKey, Write(mSeatProfiles));
        return;
    }
    std::istringstream in(prefs.GetString(kSavedSeatProfilesKey, ""));
    std::string line;
    for (PlayerProfile* profile : mSeatProfiles) {
        // Read before the checks below, so a skipped seat still uses up its line; when the text
        // runs out, the remaining seats keep what they show.
        if (!std::getline(in, line)) return;
        const std::size_t tab = line.find('\t');
        // The human seat shows the player's own, current profile.
        if (!profile || profile->profileType != ProfileType::Bot || tab == std::string::npos ||
            tab == 0)
            continue;
        // For "cat", a tab and "Bot 2", tab is 3: the picture is characters 0 to 2 and the name
        // starts at 4.
        profile->SetProfile({line.substr(0, tab)}, line.substr(tab + 1));
    }
}
