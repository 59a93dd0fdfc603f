// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The round record as a compact, versioned text, for the saved game in the store:
// "quorvel-game <version>" and then whitespace-separated integers, ending in a
// checksum of all of them and "end". Reading checks every figure (seats, suits,
// values, counts, each card in one place only), so a damaged or foreign text gives
// an error message, never a record that breaks a rule.
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/rules/round_state.h"

namespace rules {

// 2 added the expert's count of differing decisions per round; a version 1 text
// reads with none.
inline constexpr int kRoundTextVersion = 2;

std::string WriteRoundText(const RoundState& state);

struct RoundTextResult {
    std::optional<RoundState> state;
    std::string error;  // why it could not be read, when state is empty
};
RoundTextResult ReadRoundText(std::string_view text);

}  // namespace rules
