// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Could the seat have played better? For each card a seat played in a finished
// round, the expert looks again from that seat's view at the moment it played (the
// round record wound back to just before the card) and says whether its own choice
// would have taken more tricks on average over its sampled deals, and by how much.
#include <optional>
#include <vector>

#include "gameplay/rules/expert_player.h"
#include "gameplay/rules/round_state.h"

namespace expert {

struct CardPlayVerdict {
    int trick = -1;                      // index into the round's tricks
    rules::CardValue played;
    std::optional<rules::CardValue> better;  // the expert's card, when it is better
    double moreTricks = 0;                   // how many more tricks it took on average
};

// The record of a round whose tricks are played (finished or not); one verdict per
// trick in which `seat` played.
std::vector<CardPlayVerdict> ReviewCardPlay(const rules::RoundState& record, int seat,
                                            const ExpertOptions& options = {});

// The record as it stood just before `seat` played in trick `trickIndex`: the hands
// after the trades less the cards played since, the tricks before it, the cards of
// that trick before the seat's. Nothing when the seat did not play in that trick.
std::optional<rules::RoundState> BeforeCard(const rules::RoundState& record, int trickIndex, int seat);

}  // namespace expert
