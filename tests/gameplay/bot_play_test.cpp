// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/bot_play.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/card_notation.h"

namespace {

using rules::BotPlayBranch;
using Lines = std::vector<std::string>;

// Pins down which card the bot plays, which branch chose it and what it logs on the way. Most
// tests fill a BotCase and pass it to RunCase, which turns the notation into cards, captures the
// log, asks GetPlayingCards as seat 1 of three and compares index, branch and lines. It then asks
// again in silence and expects the same answer with an empty log. An empty hand, the seat's name
// and a larger table do not fit that fixed setup, so those tests call the rule directly.
struct BotCase {
    const char* name;
    const char* hand;  // the seat's list, in this order
    const char* trick;
    CardType trump;
    // Position in the whole hand, not among the playable cards: with S10 D14 D9 and only the
    // diamonds playable, the ace is 1, not 0.
    int expectedIndex;
    BotPlayBranch expectedBranch;
    Lines expectedLines;  // everything the choice writes, in order
    // Left empty unless a test fills it after construction, so most cases run with no remembered
    // cards.
    rules::PlayedValuesBySuit played{};
};

// Seat 1, scene name "AI1", at a table of three.
const char* const kCheck = "AI1: Check if its the same suit play";
// The first line carries the scene name, the later ones the seat number. A new case must keep both
// in step with the arguments RunCase passes.
const char* const kSameSuit = "__AI 1 if its the same suit play";

void RunCase(const BotCase& c) {
    SCOPED_TRACE(c.name);
    const auto hand = testcards::Cards(c.hand);
    const auto trick = testcards::Cards(c.trick);
    engine::MemoryLogSink sink;
    // Declared after the sink, so it is destroyed first and never outlives the sink it points to.
    engine::ScopedLogSink scope(&sink);
    const auto choice = rules::GetPlayingCards(hand, trick, c.trump, 3, 1, "AI1", c.played);
    // Stops here when there is no choice, since the lines below dereference it.
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->handIndex, c.expectedIndex)
        << "played " << hand[static_cast<std::size_t>(choice->handIndex)]->ToString();
    // Compared as text so that a mismatch prints the branch names.
    EXPECT_EQ(rules::ToText(choice->branch), rules::ToText(c.expectedBranch));
    // The whole list must match: a missing, extra or reordered line fails the case.
    EXPECT_EQ(sink.Lines(), c.expectedLines);

    // Asked in silence (the human seat's autopilot), the rule picks the same card and
    // writes nothing.
    sink.Clear();
    // The second call gets the same arguments, so a difference can only come from the log mode.
    const auto silent = rules::GetPlayingCards(hand, trick, c.trump, 3, 1, "AI1", c.played,
                                               rules::RuleLog::Silent);
    ASSERT_TRUE(silent.has_value());
    EXPECT_EQ(silent->handIndex, choice->handIndex);
    EXPECT_EQ(silent->branch, choice->branch);
    // The streamed message is evaluated only when the check fails, that is when there is an entry,
    // so front() is not called on an empty list.
    EXPECT_TRUE(sink.entries.empty()) << sink.entries.front().text;
}

// In each case the playable cards share one suit, which is what brings the kSameSuit line and the
// count after it. The "== spade" lines follow the walk over the trick, one per card up to and
// including the first trump; the right-hand word is the same whatever the trump. With diamonds
// trump and D8 D12 down, only one such line is expected.
TEST(BotPlay, SingleSuitCases) {
    // The beat test appears only for the last seat, and not when a trump is down or the seat is
    // void and holds trumps. It takes the highest value on the table whatever its suit: S10 D14
    // gives 14, which S14 does not exceed, so the answer is False, yet S14 is still sent because
    // spades were led. With S10 S12 the figure is 12, the answer is True and the same card goes
    // out by the shorter path.
    const BotCase cases[] = {
        {"leading with clubs K 10 9: the lowest",
         "C13 C10 C9",
         "",
         CardType::Heart,
         2,
         BotPlayBranch::LowestOfSuit,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 3",
          "__AI 1 We cant play any high card play any lowest card"}},
        {"leading with clubs A 9: the ace",
         "C14 C9",
         "",
         CardType::Heart,
         0,
         BotPlayBranch::TopCardOfSuit,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2",
          "__AI 1 We have max val card for suit"}},
        {"hearts led, not last: the seven of hearts",
         "S10 H16 H9 C8",
         "H12",
         CardType::Club,
         1,
         BotPlayBranch::TopCardOfSuit,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Heart == spade",
          "__AI 1 We have max val card for suit"}},
        {"spades led, trump on the table: the lowest spade",
         "S15 S14 S9 H10",
         "S10 D8",
         CardType::Diamond,
         2,
         BotPlayBranch::LowestUnderTrump,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 3", "Spade == spade", "Diamond == spade",
          "__AI 1 All counters for Spade 14 has been played",
          "__AI 1 there is spade on the board play lowest card"}},
        {"last, cannot beat the diamond ace: highest spade",
         "S14 S9 H8",
         "S10 D14",
         CardType::Club,
         0,
         BotPlayBranch::LastToPlay,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Spade == spade", "Diamond == spade",
          "__AI 1 Can player beat 14? False", "__AI 1 Can play target suit? True",
          "__AI 1 Sending card = Spade 14"}},
        {"last, can beat: highest spade",
         "S14 S9 H8",
         "S10 S12",
         CardType::Club,
         0,
         BotPlayBranch::LastToPlay,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Spade == spade", "Spade == spade",
          "__AI 1 Can player beat 12? True", "__AI 1 Sending card = Spade 14"}},
        {"last, void in led suit and trump: the first card",
         "C10 C9",
         "S10 H12",
         CardType::Diamond,
         0,
         BotPlayBranch::LastToPlay,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Spade == spade", "Heart == spade",
          "__AI 1 Can player beat 12? False", "__AI 1 Can play target suit? False",
          "__AI 1 Can play trump suit? False", "__AI 1 Play any", "__AI 1 Sending card = Club 10"}},
        {"void, trumps K 9, no trump down: the nine of trumps",
         "S13 S9 H10 H8",
         "C12",
         CardType::Spade,
         1,
         BotPlayBranch::LowestOfSuit,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Club == spade",
          "__AI 1 We cant play any high card play any lowest card"}},
        {"void, trump ace and 9, trump down: the ace as sure winner",
         "S10 D14 D9",
         "C12 D8",
         CardType::Diamond,
         1,
         BotPlayBranch::SureWinner,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Club == spade", "Diamond == spade",
          "__AI 1 All counters for Diamond 14 has been played", "__AI 1 Send Max val card"}},
        {"last, void in led suit, trumps held, none down: no beat test, lowest trump",
         "S13 S9 H10",
         "C12 C10",
         CardType::Spade,
         1,
         BotPlayBranch::LowestOfSuit,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Club == spade", "Club == spade",
          "__AI 1 We cant play any high card play any lowest card"}},
        {"the table walk stops at the first trump",
         "D14 D9 S8",
         "D8 D12",
         CardType::Diamond,
         0,
         BotPlayBranch::SureWinner,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Diamond == spade",
          "__AI 1 All counters for Diamond 14 has been played", "__AI 1 Send Max val card"}},
        {"trump led and held: the lowest trump",
         "D13 D9 S8",
         "D10",
         CardType::Diamond,
         1,
         BotPlayBranch::LowestOfSuit,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2", "Diamond == spade",
          "__AI 1 We cant play any high card play any lowest card"}},
        {"the seven of spades is never the low card",
         "S15 S9",
         "",
         CardType::Heart,
         1,
         BotPlayBranch::LowestOfSuit,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2",
          "__AI 1 We cant play any high card play any lowest card"}},
        {"seven of spades then ace: the ace",
         "S15 S14",
         "",
         CardType::Heart,
         1,
         BotPlayBranch::TopCardOfSuit,
         {kCheck, kSameSuit, "__AI 1 Playable cards len = 2",
          "__AI 1 We have max val card for suit"}},
    };
    for (const auto& c : cases) RunCase(c);
}

TEST(BotPlay, RememberedValuesMakeLowerSureWinners) {
    // For the king the only higher value that must be remembered is 14; the list need not hold 15,
    // the seven of spades.
    BotCase c{"ace of spades played: the king is a sure winner",
              "S13 S9",
              "",
              CardType::Heart,
              0,
              BotPlayBranch::SureWinner,
              {kCheck, kSameSuit, "__AI 1 Playable cards len = 2",
               "__AI 1 All counters for Spade 13 has been played", "__AI 1 Send Max val card"}};
    // The lists are indexed by suit. The 8 lies below the king and has no bearing on the result.
    c.played[static_cast<std::size_t>(CardType::Spade)] = {14, 8};
    RunCase(c);

    // The queen needs both 13 and 14 gone. Spades remember just 14, so the rule falls back to the
    // lowest card, S9 at index 1.
    BotCase notAll{"only the ace of two higher cards played: no sure winner",
                   "S12 S9",
                   "",
                   CardType::Heart,
                   1,
                   BotPlayBranch::LowestOfSuit,
                   {kCheck, kSameSuit, "__AI 1 Playable cards len = 2",
                    "__AI 1 We cant play any high card play any lowest card"}};
    notAll.played[static_cast<std::size_t>(CardType::Spade)] = {14};
    // Hearts supply the 13 that spades lack, so a lookup that mixed the suits would wrongly pick
    // index 0.
    notAll.played[static_cast<std::size_t>(CardType::Heart)] = {14,
                                                                13};  // another suit does not count
    RunCase(notAll);
}

// Here the playable cards span several suits, so the kSameSuit line is absent and most branches
// log nothing beyond kCheck.
TEST(BotPlay, SeveralSuitCases) {
    // An ace is led only if it comes first in its suit: H16 H14 C14 C8 passes over hearts and
    // leads C14 at index 2. Ties go opposite ways: of two aces the later wins, of two equal low
    // cards the earlier. Spade trumps are led from the top even when low, so S9 goes before H14.
    // Heart trumps are led that way in the hand without spades, while S14 S8 H16 H14 C9 leads the
    // ace of spades instead.
    const BotCase cases[] = {
        {"trump spades, leading with a spade first: highest spade, even low",
         "S9 H14 C13",
         "",
         CardType::Spade,
         0,
         BotPlayBranch::LeadHighestTrump,
         {kCheck, "__AI 1 AI needs to beat -1 to win"}},
        {"trump hearts, no spade held: highest heart",
         "H8 C14 D10",
         "",
         CardType::Heart,
         0,
         BotPlayBranch::LeadHighestTrump,
         {kCheck, "__AI 1 AI needs to beat -1 to win"}},
        {"trump diamonds: the ace of clubs, hearts headed by its seven",
         "H16 H14 C14 C8 D13 D9",
         "",
         CardType::Diamond,
         2,
         BotPlayBranch::LeadSuitAce,
         {kCheck}},
        {"same without the club ace: lowest non-trump",
         "H16 H14 C8 D13 D9",
         "",
         CardType::Diamond,
         2,
         BotPlayBranch::LeadLowestNonTrump,
         {kCheck}},
        {"an earlier eight of hearts wins the tie",
         "H16 H14 H8 C8 D13 D9",
         "",
         CardType::Diamond,
         2,
         BotPlayBranch::LeadLowestNonTrump,
         {kCheck}},
        {"ace of trumps further down the list is led",
         "S10 H9 C14 C8",
         "",
         CardType::Club,
         2,
         BotPlayBranch::LeadTrumpAce,
         {kCheck}},
        {"trumps headed by their seven: the trump ace is not led",
         "S14 S8 H16 H14 C9",
         "",
         CardType::Heart,
         0,
         BotPlayBranch::LeadSuitAce,
         {kCheck}},
        {"two non-trump aces: the later one",
         "S14 S9 C14 C8 D10",
         "",
         CardType::Heart,
         2,
         BotPlayBranch::LeadSuitAce,
         {kCheck}},
        {"seven of spades heads spades: passed over",
         "S15 S14 D9",
         "",
         CardType::Heart,
         2,
         BotPlayBranch::LeadLowestNonTrump,
         {kCheck}},
        {"following without led suit or trump: lowest, earlier on a tie",
         "S12 S8 C10 C8",
         "H9",
         CardType::Diamond,
         1,
         BotPlayBranch::FollowLowest,
         {kCheck}},
    };
    for (const auto& c : cases) RunCase(c);
}

TEST(BotPlay, OneLegalCardIsPlayedWithoutALine) {
    // Three cards are held, but hearts were led and H10 is the only heart. The choice is made
    // before even kCheck is written, hence the empty list.
    RunCase({"only heart in hand",
             "S9 H10 C8",
             "H12",
             CardType::Club,
             1,
             BotPlayBranch::OnlyLegalCard,
             {}});
    // A single card is forced even when leading, where any suit is allowed.
    RunCase({"last card", "D9", "", CardType::Club, 0, BotPlayBranch::OnlyLegalCard, {}});
}

TEST(BotPlay, EmptyHandGivesNoCard) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    const auto trick = testcards::Cards("S9");
    // The result is an empty optional, so a caller must test it before reading handIndex.
    EXPECT_FALSE(rules::GetPlayingCards({}, trick, CardType::Club, 3, 2, "AI2", {}).has_value());
    EXPECT_TRUE(sink.entries.empty());
}

TEST(BotPlay, LinesNameTheSeat) {
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    const auto hand = testcards::Cards("C13 C10");
    // The choice itself is dropped. A name that differs from "AI2" shows that only the first line
    // uses it, while the others use the seat number 2.
    rules::GetPlayingCards(hand, {}, CardType::Heart, 3, 2, "Right Bot", {});
    EXPECT_EQ(sink.Lines(),
              (Lines{"Right Bot: Check if its the same suit play",
                     "__AI 2 if its the same suit play", "__AI 2 Playable cards len = 2",
                     "__AI 2 We cant play any high card play any lowest card"}));
}

TEST(BotPlay, LastToPlayDependsOnTableSize) {
    // With two cards down, a seat at a table of four is not last: no beat test.
    const auto hand = testcards::Cards("S14 S9");
    // The same trick at a table of three triggers the beat test in SingleSuitCases, so the table
    // size is what changes the branch.
    const auto trick = testcards::Cards("S10 D14");
    engine::MemoryLogSink sink;
    engine::ScopedLogSink scope(&sink);
    // Two cards down is one short of the three that would make this seat last at a table of four.
    const auto choice = rules::GetPlayingCards(hand, trick, CardType::Club, 4, 1, "AI1", {});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->branch, BotPlayBranch::TopCardOfSuit);
    EXPECT_FALSE(sink.Contains("__AI 1 Can player beat 14? False"));
}

}  // namespace
