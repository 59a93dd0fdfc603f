// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/round_review_panel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/text_catalog.h"
#include "gameplay/human_decision_log.h"

namespace game {

using engine::Log;
using engine::Tr;
using engine::TrNumber;

namespace {
// The review looks again at the person's own cards.
constexpr int kHumanSeat = 0;

// Every label is optional: a null one is skipped, so the panel works with only some of them wired
// up.
void Show(engine::TextLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

const char* SuitName(CardType suit) {
    switch (suit) {
        case CardType::Spade: return Tr("Spades");
        case CardType::Heart: return Tr("Hearts");
        case CardType::Club: return Tr("Clubs");
        case CardType::Diamond: return Tr("Diamonds");
        case CardType::None: break;
    }
    // Reached by None and by any value outside the enum.
    return Tr("no trump");
}
}  // namespace

// An index outside the table, such as -1, gives "nobody". A seat whose label is missing or blank
// falls back to its zero-based number, so index 2 reads "Seat 2".
std::string RoundReviewPanel::SeatName(int seat) const {
    if (seat < 0 || seat >= rules::kSeatCount) return Tr("nobody");
    const engine::TextLabel* name = mSeatNameTexts[static_cast<std::size_t>(seat)];
    return name && !name->text.empty() ? name->text : TrNumber("Seat %d", seat);
}

// Built from both the review and the verdicts. While the verdicts are still empty it lists just
// the trades, so Open can call it at once and again when the expert is done.
std::string RoundReviewPanel::TradesText() const {
    if (_review.trades.empty()) return Tr("No trades this round.");
    std::string text;
    for (const rules::TradeRecord& t : _review.trades) {
        if (!text.empty()) text += '\n';
        text += SeatName(t.takingSeat) + " " + Tr("took") + " " + rules::CardsText(t.taken) + " " +
                Tr("from") + " " + SeatName(t.givingSeat) + " " + Tr("and gave") + " " +
                rules::CardsText(t.given);
    }
    // A verdict without a better card adds no line.
    for (const expert::GiveVerdict& v : _verdicts.gives)
        if (v.better)
            text += '\n' + std::string(Tr("Instead of")) + " " + rules::CardText(v.given) + ": " +
                    BetterText(rules::CardText(*v.better), v.moreTricks);
    return text;
}

// Like TradesText, this gives the plain line first and the expert's remark once the verdicts hold
// a better trump.
std::string RoundReviewPanel::TrumpText() const {
    std::string text = std::string(Tr("Trump")) + ": " + SuitName(_review.trump) + ", " + Tr("chosen by") +
                       " " + SeatName(_review.trumpSetter);
    if (_verdicts.trump && _verdicts.trump->better)
        text += " - " + BetterText(SuitName(*_verdicts.trump->better), _verdicts.trump->moreTricks);
    return text;
}

// Fills every label from the record straight away, then lets the expert's verdicts arrive later
// and redraws only the texts that depend on them.
void RoundReviewPanel::Open(const rules::RoundState& record) {
    _review = rules::MakeRoundReview(record);
    // Cleared before any text is built, because the builders below read it and would otherwise put
    // the previous round's marks on this one.
    _verdicts = {};
    const expert::RoundDecisions decisions =
        mDecisions ? mDecisions->ForRound(record.round) : expert::RoundDecisions{};
    Show(mTitleText, TrNumber("Round %d review", _review.round) + " - " +
                         TrNumber("Deal %d", static_cast<long>(_review.dealNumber)));
    Show(mTrumpText, TrumpText());
    for (int s = 0; s < rules::kSeatCount; ++s)
        Show(mHandTexts[static_cast<std::size_t>(s)],
             SeatName(s) + ": " +
                 rules::CardsText(_review.handsAfterTrades[static_cast<std::size_t>(s)]));
    Show(mTradesText, TradesText());
    ShowTrick(0);
    if (mPanelCg) {
        mPanelCg->GetElement().SetAsLastSibling();
        mPanelCg->SetAlpha(1);
        mPanelCg->GetElement().SetActive(true);
    }
    // A dozen decisions, some sampled for longer than a frame: on a worker.
    _job.Start([record, decisions] { return expert::ReviewRound(record, kHumanSeat, decisions); },
               mOnMainThread);
    // The person may have stepped on while the expert was working, so the trick now shown is
    // redrawn rather than the first.
    _job.Await(*this, [this](expert::RoundVerdicts verdicts) {
        _verdicts = std::move(verdicts);
        Show(mTrumpText, TrumpText());
        Show(mTradesText, TradesText());
        ShowTrick(_trick);
    });
}

// Takes any index, which lets the next and previous buttons pass _trick + 1 or _trick - 1
// unchecked. With 5 tricks, an index of 5 becomes 4 and -1 becomes 0, so the buttons stop at the
// ends.
void RoundReviewPanel::ShowTrick(int index) {
    const int count = static_cast<int>(_review.tricks.size());
    // Must return before the clamp: with no tricks its upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (count == 0) {
        Show(mTrickTitleText, Tr("No tricks were played."));
        Show(mTrickCardsText, "");
        Show(mTrickWinnerText, "");
        return;
    }
    _trick = std::clamp(index, 0, count - 1);
    const rules::TrickRecord& trick = _review.tricks[static_cast<std::size_t>(_trick)];
    Show(mTrickTitleText, TrNumber("Trick %d", _trick + 1) + " / " + std::to_string(count) + ", " +
                              Tr("led by") + " " + SeatName(trick.leader));
    std::string cards;
    for (const rules::PlayedCard& p : trick.cards) {
        if (!cards.empty()) cards += "    ";
        cards += SeatName(p.seat) + " " + rules::CardText(p.card);
    }
    Show(mTrickCardsText, cards);
    std::string winner = std::string(Tr("Won by")) + " " + SeatName(trick.winner);
    // Both trick numbers count from zero here; only the title adds one.
    for (const expert::CardPlayVerdict& v : _verdicts.cards)
        if (v.trick == _trick && v.better) {
            winner += '\n';
            winner += BetterText(v);
        }
    Show(mTrickWinnerText, winner);
}

// The verdict must hold a better card, since it is dereferenced unchecked; ShowTrick tests that
// first.
std::string RoundReviewPanel::BetterText(const expert::CardPlayVerdict& verdict) {
    return BetterText(rules::CardText(*verdict.better), verdict.moreTricks);
}

std::string RoundReviewPanel::BetterText(const std::string& better, double moreTricks) {
    char amount[16];
    // Rounds to one decimal, so 0.84 reads "0.8"; snprintf cuts anything too long for the buffer.
    std::snprintf(amount, sizeof amount, "%.1f", moreTricks);
    return better + " " + Tr("would have taken about") + " " + amount + " " + Tr("more tricks");
}

// Only hides the panel; the review and its verdicts stay readable through the accessors.
void RoundReviewPanel::Close() {
    if (mPanelCg) mPanelCg->GetElement().SetActive(false);
}

}  // namespace game
