// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Watches a game with the human seat through the game's own log lines, at the exact
// step that writes them, and checks what the human seat must never break: every card
// it plays is legal, every trade leaves ten cards in each hand and the 30 dealt cards
// where they belong, and a finished game's score card adds up.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "scenes/score_card_reading.h"
#include "tests/scenes/game_run.h"

namespace humangame {

// Written out here, apart from the game's rule functions: follow suit; without it,
// trump if you can; otherwise anything.
inline bool IsLegal(const std::vector<CardEntry>& hand, const std::vector<CardRef>& trick,
                    CardType trump, const Card& card) {
    if (trick.empty()) return true;
    auto holds = [&](CardType suit) {
        return std::any_of(hand.begin(), hand.end(),
                           [&](const CardEntry& e) { return e.card->GetCardType() == suit; });
    };
    const CardType led = trick.front()->GetCardType();
    if (holds(led)) return card.GetCardType() == led;
    if (trump != CardType::None && holds(trump)) return card.GetCardType() == trump;
    return true;
}

class HumanGameObserver {
  public:
    explicit HumanGameObserver(gamerun::GameRun& run) : run_(run) {}

    void OnLine(std::string_view line) {
        if (line == "__InitRound: Trade cards")
            OnDealt();
        else if (line == "__InitRound: Initiate hand")
            OnHandStart();
        else if (line.starts_with("__SendPlayingCard "))
            OnCardGiven(line);
        else if (line.starts_with("__DoTrade: Player 0")) {
            ++humanTrades;
            maxHumanTradesInOneRound = std::max(maxHumanTradesInOneRound, ++humanTradesThisRound_);
        }
    }

    int humanTrades = 0;  // trades in which the human seat took cards
    int maxHumanTradesInOneRound = 0;
    int humanCardsChecked = 0;
    int cardsChecked = 0;
    int handsStarted = 0;

  private:
    game::PlayerAndAI& Seat(int i) { return *run_.game->mPlayerAndAis[static_cast<std::size_t>(i)]; }

    std::set<Card*> AllHeld() {
        std::set<Card*> all;
        for (int i = 0; i < 3; ++i)
            for (const CardEntry& e : Seat(i).mPlayingCards) all.insert(e.card.get());
        return all;
    }

    void OnDealt() {
        dealt_ = AllHeld();
        humanTradesThisRound_ = 0;
    }

    void OnHandStart() {
        ++handsStarted;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Seat(i).mPlayingCards.size(), 10u) << "seat " << i;
        EXPECT_EQ(AllHeld(), dealt_) << "the trades lost or doubled a card";
        EXPECT_EQ(dealt_.size(), 30u);
    }

    // "__SendPlayingCard <i>: Remove card = <card>": the card is still in the hand and
    // not yet in the trick.
    void OnCardGiven(std::string_view line) {
        const int seat = line[18] - '0';
        const std::string cardText(line.substr(line.find(" = ") + 3));
        const auto& hand = Seat(seat).mPlayingCards;
        auto it = std::find_if(hand.begin(), hand.end(),
                               [&](const CardEntry& e) { return e.card->ToString() == cardText; });
        ASSERT_NE(it, hand.end()) << cardText;
        const game::HandManager& trick = *run_.hand;
        ASSERT_LT(trick._currTrickSeqPlayerIndex, 3);
        EXPECT_EQ(
            trick._trickPlayerSequence[static_cast<std::size_t>(trick._currTrickSeqPlayerIndex)],
            seat)
            << "seat " << seat << " played out of turn";
        EXPECT_TRUE(IsLegal(hand, trick.mCurrTrickCards, run_.game->GetTrumpType(), *it->card))
            << "seat " << seat << " played " << cardText;
        ++cardsChecked;
        if (seat == 0) ++humanCardsChecked;
    }

    gamerun::GameRun& run_;
    std::set<Card*> dealt_;
    int humanTradesThisRound_ = 0;
};

// The game-over score card as the screen shows it: six rows of ten tricks each, the
// totals their sums (60 in all), and the title the totals call for.
inline void ExpectFinishedScoreCard(const engine::Element& sceneRoot) {
    const std::optional<ScoreCardReading> card = ReadScoreCard(sceneRoot);
    ASSERT_TRUE(card.has_value());
    EXPECT_TRUE(card->isGameOver);
    ASSERT_EQ(card->rounds.size(), 6u);
    std::array<int, 3> sums{};
    for (std::size_t r = 0; r < 6; ++r) {
        EXPECT_EQ(card->roundNumbers[r], static_cast<int>(r) + 1);
        const auto& row = card->rounds[r];
        EXPECT_EQ(row[0] + row[1] + row[2], 10) << "round " << r + 1;
        for (std::size_t s = 0; s < 3; ++s) sums[s] += row[s];
    }
    EXPECT_EQ(card->totals, sums);
    EXPECT_EQ(sums[0] + sums[1] + sums[2], 60);
    const int best = std::max({sums[0], sums[1], sums[2]});
    const int atTop = static_cast<int>(std::count(sums.begin(), sums.end(), best));
    const char* expected = sums[0] == best ? (atTop > 1 ? "Draw!" : "You Win") : "You Lose";
    EXPECT_EQ(card->title, expected) << sums[0] << " " << sums[1] << " " << sums[2];
}

}  // namespace humangame
