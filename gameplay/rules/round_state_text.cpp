// SPDX-License-Identifier: GPL-3.0-or-later
#include "gameplay/rules/round_state_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>
#include <sstream>
#include <utility>

#include "gameplay/rules/round_rotation.h"

namespace rules {

namespace {

// The first word of the text; ReadRoundText turns away anything that starts otherwise before it
// parses a figure.
constexpr const char* kMagic = "quorvel-game";
constexpr int kMaxCards = kSeatCount * kMaxTrickCount;  // the whole deck
// FNV-1a over the figures: cheap, and any changed figure changes it.
constexpr std::uint64_t kChecksumStart = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kChecksumPrime = 0x100000001b3ULL;
// Mixes in one whole figure per step, and the multiplication makes the order count, so two swapped
// figures are noticed as well. Unsigned arithmetic wraps by definition, and -1 is converted the
// same way on both sides.
std::uint64_t AddToChecksum(std::uint64_t sum, std::int64_t v) {
    return (sum ^ static_cast<std::uint64_t>(v)) * kChecksumPrime;
}

// Builds the text figure by figure and keeps the checksum in step. The Put methods and the
// Reader's Get methods are pairs: a change in the order of figures in one must be made in the
// other.
class Writer {
  public:
    Writer() {
        out_.reserve(1024);
        // The header is appended directly, so neither the word nor the version enters the
        // checksum.
        out_.append(kMagic).append(" ").append(std::to_string(kRoundTextVersion));
    }
    void Put(std::int64_t v) {
        // The longest 64-bit figure takes 20 characters with its sign. to_chars writes no
        // terminator, hence the append up to its end pointer.
        char buf[24];
        const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
        out_.push_back(' ');
        out_.append(buf, end);
        sum_ = AddToChecksum(sum_, v);
    }
    void PutCard(CardValue c) {
        Put(static_cast<int>(c.suit));
        Put(c.value);
    }
    void PutCards(const std::vector<CardValue>& cards) {
        // The count goes first because the text has no other mark for where a list ends.
        Put(static_cast<std::int64_t>(cards.size()));
        for (CardValue c : cards) PutCard(c);
    }
    void PutTrick(const TrickRecord& t) {
        Put(t.leader);
        Put(t.winner);
        Put(static_cast<std::int64_t>(t.cards.size()));
        for (const PlayedCard& p : t.cards) {
            Put(p.seat);
            PutCard(p.card);
        }
    }
    std::string Finish() {
        // The sum bypasses Put, as it cannot cover itself. The text is moved out, so a Writer is
        // finished once.
        out_.append(" ").append(std::to_string(sum_)).append(" end");
        return std::move(out_);
    }

  private:
    std::string out_;
    std::uint64_t sum_ = kChecksumStart;
};

// Reads the integers back, each within the range the caller names; the first figure
// out of range (or missing) stops the reading with its reason.
class Reader {
  public:
    // Holds the caller's stream by reference: ReadRoundText takes the header from it beforehand
    // and the checksum afterwards.
    explicit Reader(std::istringstream& in) : in_(in) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::int64_t Get(std::int64_t lo, std::int64_t hi, const char* what) {
        // After a failure nothing more is read and each call returns its lower bound. For counts
        // that is 0, so the remaining parsing runs through with empty lists and callers need to
        // test ok() only at the end.
        if (!ok()) return lo;
        std::int64_t v = 0;
        if (!(in_ >> v)) return Fail(std::string("it ends before ") + what), lo;
        if (v < lo || v > hi) return Fail(std::string(what) + " out of range"), lo;
        // Only accepted figures are added, in reading order, which matches what Put added while
        // writing.
        sum_ = AddToChecksum(sum_, v);
        return v;
    }
    int GetInt(int lo, int hi, const char* what) { return static_cast<int>(Get(lo, hi, what)); }
    CardValue GetCard() {
        CardValue c;
        c.suit = static_cast<CardType>(GetInt(0, 3, "a suit"));
        c.value = GetInt(2, 16, "a card value");
        return c;
    }
    std::vector<CardValue> GetCards(int most) {
        // The count is held to `most` before the vector is sized, so a damaged figure cannot ask
        // for a huge allocation.
        std::vector<CardValue> cards(static_cast<std::size_t>(GetInt(0, most, "a card count")));
        for (CardValue& c : cards) c = GetCard();
        return cards;
    }
    TrickRecord GetTrick() {
        TrickRecord t;
        // -1 is allowed for leader and winner because the current trick may be unfinished or not
        // begun.
        t.leader = GetInt(-1, kSeatCount - 1, "a leader");
        t.winner = GetInt(-1, kSeatCount - 1, "a winner");
        t.cards.resize(static_cast<std::size_t>(GetInt(0, kSeatCount, "a trick size")));
        for (PlayedCard& p : t.cards) {
            p.seat = GetInt(0, kSeatCount - 1, "a seat");
            p.card = GetCard();
        }
        return t;
    }
    std::uint64_t Sum() const { return sum_; }
    void Fail(std::string why) {
        // Keeps the first reason, since later ones would only follow from it.
        if (ok()) error_ = std::move(why);
    }

  private:
    std::istringstream& in_;
    std::uint64_t sum_ = kChecksumStart;
    std::string error_;
};

// No count is written: the array's size is fixed, and GetSeats reads just as many.
template <std::size_t N>
void PutSeats(Writer& w, const std::array<int, N>& a) {
    for (int v : a) w.Put(v);
}

template <std::size_t N>
void GetSeats(Reader& r, std::array<int, N>& a, int hi, const char* what) {
    for (int& v : a) v = r.GetInt(0, hi, what);
}

// Each card of the deck in one place at most.
bool CardsAreDistinct(const RoundState& s) {
    std::set<std::pair<int, int>> seen;
    auto add = [&](CardValue c) { return seen.insert({static_cast<int>(c.suit), c.value}).second; };
    for (const auto& hand : s.hands)
        for (CardValue c : hand)
            if (!add(c)) return false;
    for (const PlayedCard& p : s.currentTrick.cards)
        if (!add(p.card)) return false;
    for (const TrickRecord& t : s.tricks)
        for (const PlayedCard& p : t.cards)
            if (!add(p.card)) return false;
    return true;
}

}  // namespace

// The order of these calls is the file format, and ReadRoundText must follow it figure by figure.
// The decision counts stand last so that a version 1 text is simply one that stops before them.
std::string WriteRoundText(const RoundState& s) {
    Writer w;
    w.Put(static_cast<std::int64_t>(s.dealNumber));
    w.Put(s.round);
    w.Put(s.dealer);
    w.Put(s.trumpSetter);
    w.Put(static_cast<int>(s.trump));
    w.Put(static_cast<int>(s.phase));
    PutSeats(w, s.targets);
    PutSeats(w, s.tricksWon);
    PutSeats(w, s.lastRoundWon);
    PutSeats(w, s.lastRoundTargets);
    for (const auto& hand : s.hands) w.PutCards(hand);
    w.PutTrick(s.currentTrick);
    w.Put(static_cast<std::int64_t>(s.tricks.size()));
    for (const TrickRecord& t : s.tricks) w.PutTrick(t);
    w.Put(static_cast<std::int64_t>(s.trades.size()));
    for (const TradeRecord& t : s.trades) {
        w.Put(t.takingSeat);
        w.Put(t.givingSeat);
        w.PutCards(t.taken);
        w.PutCards(t.given);
    }
    w.Put(static_cast<std::int64_t>(s.rows.size()));
    for (const auto& row : s.rows) PutSeats(w, row);
    w.Put(static_cast<std::int64_t>(s.differentDecisions.size()));
    for (int n : s.differentDecisions) w.Put(n);
    return w.Finish();
}

RoundTextResult ReadRoundText(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string magic;
    int version = 0;
    if (!(in >> magic) || magic != kMagic) return {std::nullopt, "not a saved game"};
    if (!(in >> version) || version < 1) return {std::nullopt, "no version number"};
    // A newer layout is unknown here, so it is refused by its version instead of failing later
    // with a misleading range error.
    if (version > kRoundTextVersion)
        return {std::nullopt, "saved by a newer version (" + std::to_string(version) + ")"};

    Reader r(in);
    RoundState s;
    s.dealNumber = static_cast<std::uint64_t>(r.Get(0, INT64_MAX, "the deal number"));
    s.round = r.GetInt(0, kMaxRoundCount, "the round");
    s.dealer = r.GetInt(-1, kSeatCount - 1, "the dealer");
    s.trumpSetter = r.GetInt(-1, kSeatCount - 1, "the trump setter");
    s.trump = static_cast<CardType>(r.GetInt(-1, 3, "the trump"));
    s.phase = static_cast<RoundPhase>(r.GetInt(0, 4, "the phase"));
    GetSeats(r, s.targets, kMaxTrickCount, "a target");
    GetSeats(r, s.tricksWon, kMaxTrickCount, "tricks won");
    GetSeats(r, s.lastRoundWon, kMaxTrickCount, "tricks won");
    GetSeats(r, s.lastRoundTargets, kMaxTrickCount, "a target");
    // Each hand alone may claim the whole deck; the sum over all places is checked at the end.
    for (auto& hand : s.hands) hand = r.GetCards(kMaxCards);
    s.currentTrick = r.GetTrick();
    s.tricks.resize(static_cast<std::size_t>(r.GetInt(0, kMaxTrickCount, "the trick count")));
    for (TrickRecord& t : s.tricks) t = r.GetTrick();
    s.trades.resize(static_cast<std::size_t>(r.GetInt(0, 8, "the trade count")));
    for (TradeRecord& t : s.trades) {
        t.takingSeat = r.GetInt(0, kSeatCount - 1, "a seat");
        t.givingSeat = r.GetInt(0, kSeatCount - 1, "a seat");
        t.taken = r.GetCards(kMaxTrickCount);
        t.given = r.GetCards(kMaxTrickCount);
    }
    s.rows.resize(static_cast<std::size_t>(r.GetInt(0, kMaxRoundCount, "the row count")));
    for (auto& row : s.rows) GetSeats(r, row, kMaxTrickCount, "a row's tricks");
    // In a version 1 text the checksum follows the rows directly, so reading on without this test
    // would take it for a count.
    if (version >= 2) {
        s.differentDecisions.resize(
            static_cast<std::size_t>(r.GetInt(0, kMaxRoundCount, "the count of reviewed rounds")));
        // A round's decisions: its ten cards, the trump and the cards given in trades.
        for (int& n : s.differentDecisions) n = r.GetInt(-1, kMaxCards, "a count of decisions");
    }
    const std::uint64_t expected = r.Sum();
    std::uint64_t sum = 0;
    std::string end;
    // The sum is read straight from the stream because it uses all 64 bits and may exceed the
    // signed range Get handles. The closing word shows that its last digits were not cut off.
    if (r.ok() && (!(in >> sum) || !(in >> end) || end != "end"))
        r.Fail("it ends before its checksum");
    if (r.ok() && sum != expected) r.Fail("its checksum does not match");
    if (r.ok() && !CardsAreDistinct(s)) r.Fail("a card is in two places");
    // Distinctness alone is not enough: 4 suits with values 2..16 allow 60 different pairs, twice
    // the 30 cards of the deck.
    if (r.ok() && s.CardCount() > kMaxCards) r.Fail("it holds more than the deck");
    if (!r.ok()) return {std::nullopt, r.error()};
    return {std::move(s), {}};
}

}  // namespace rules
