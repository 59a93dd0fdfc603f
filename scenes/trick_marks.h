// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Marks that make the trick in play readable: a star on the card that wins the trick
// so far ("TrickWinningMark"), and "LEADS" at the seat that led it ("TrickLeaderMark").
// They follow the trick manager's trick as it is played and judge it with the same
// rule function, without changing anything. Once all three cards lie there, the
// winner is named with the reason ("Rosa wins: the 7 of hearts is the highest card")
// until the trick is gathered. The two sevens that beat every card get a
// star on their faces once the deck is made.
#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/widgets.h"

#include <string>
#include <vector>

#include "gameplay/rules/trick_rules.h"
#include "playing_card_sdk/card.h"

namespace game {
class HandManager;
}  // namespace game

class TrickMarks : public engine::Component {
  public:
    const game::HandManager* hand = nullptr;
    engine::Element* winningMark = nullptr;
    engine::Element* leaderMark = nullptr;
    engine::TextLabel* verdict = nullptr;                            // "TrickVerdict"
    const engine::TextLabel* seatNames[rules::kSeatCount] = {};  // SeatN/Profile/Name
    engine::Element* seats[rules::kSeatCount] = {};  // SeatN/Profile

    // The card view the winning mark is on now, or null.
    const engine::Element* MarkedCard() const { return marked_; }
    // The seat the leader mark is at now, or -1.
    int MarkedLeader() const { return leader_; }

    void Awake() override { WantUpdates(); }
    void Update() override;
    const char* TypeName() const override { return "TrickMarks"; }

  private:
    void MarkHighSevens();
    bool sevensMarked_ = false;
    const engine::Element* marked_ = nullptr;
    int leader_ = -1;
};

TrickMarks& AddTrickMarks(engine::Element& root);

// "the 7 of hearts", "the ace of spades", "the 10 of clubs".
std::string CardInWords(const Card& card);
// Why the winning card takes the trick: "the 7 of hearts is the highest card",
// "the 8 of clubs is a trump", "the king of hearts is the highest heart".
std::string WhyItWins(const std::vector<CardRef>& trick, int winner, CardType trump);
// The whole sentence under the trick: "Victor wins: <why>", or "You win: <why>" for the person.
std::string TrickVerdict(bool humanWon, const std::string& seatName, const std::string& reason);
