// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a card is: a suit and a number. Every list in the game holds the same Card
// objects by shared reference, so a card has identity: two cards are "the same" only
// when they are the same object, and a value change (the deck's re-valued sevens) is
// seen by every holder.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The suit. The enumerator order 0..3 is the suit order of every sorted list; None is
// the "no trump chosen" state between rounds.
enum class CardType : int32_t { None = -1, Spade = 0, Heart = 1, Club = 2, Diamond = 3 };

inline constexpr std::array<CardType, 4> kAllSuits{CardType::Spade, CardType::Heart, CardType::Club,
                                                   CardType::Diamond};

// The enumerator name: "Spade", "Heart", "Club", "Diamond", "None". Also what the log
// prints for a CardType.
std::string_view ToText(CardType type);

// Hearts and diamonds are red; spades and clubs black; None is neither.
constexpr bool IsRed(CardType type) {
    return type == CardType::Heart || type == CardType::Diamond;
}

// Anything that is a card value: the game's Card and the toolkit demo's own card.
class ICard {
  public:
    virtual ~ICard() = default;
    virtual CardType GetCardType() const = 0;
    virtual void SetCardType(CardType type) = 0;
    virtual int32_t GetValue() const = 0;
    virtual void SetValue(int32_t value) = 0;
};

// Value: 2..10 pip cards, 11 jack, 12 queen, 13 king, 14 ace. Values above 14 are
// legal (the game deck ranks its two sevens as 15 and 16).
class Card final : public ICard {
  public:
    Card(CardType type, int32_t value) : type_(type), value_(value) {}
    // Identity matters: a copy would be a different card that merely looks alike.
    Card(const Card&) = delete;
    Card& operator=(const Card&) = delete;

    CardType GetCardType() const override { return type_; }
    void SetCardType(CardType type) override { type_ = type; }
    int32_t GetValue() const override { return value_; }
    void SetValue(int32_t value) override { value_ = value; }

    // Suit name, a space, the value: "Club 14", "Heart 16".
    std::string ToString() const;

  private:
    CardType type_;
    int32_t value_;
};

// How lists hold cards. Equality of two CardRefs is pointer identity.
using CardRef = std::shared_ptr<Card>;

inline CardRef MakeCard(CardType type, int32_t value) {
    return std::make_shared<Card>(type, value);
}
