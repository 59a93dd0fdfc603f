// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing cards in tests: "S14" is the ace of spades, "H16" the re-valued seven of
// hearts, "C8" the eight of clubs; Cards("S14 H9 D10") makes a list of new cards.
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "playing_card_sdk/card.h"

namespace testcards {

inline CardType SuitOf(char letter) {
    switch (letter) {
        case 'S':
            return CardType::Spade;
        case 'H':
            return CardType::Heart;
        case 'C':
            return CardType::Club;
        case 'D':
            return CardType::Diamond;
    }
    throw std::invalid_argument(std::string("unknown suit letter ") + letter);
}

inline CardRef C(std::string_view code) {
    if (code.size() < 2) throw std::invalid_argument("card code too short");
    return MakeCard(SuitOf(code[0]), std::stoi(std::string(code.substr(1))));
}

inline std::vector<CardRef> Cards(std::string_view codes) {
    std::vector<CardRef> out;
    std::istringstream in{std::string(codes)};
    std::string code;
    while (in >> code) out.push_back(C(code));
    return out;
}

inline std::string Code(const Card& card) {
    static constexpr char kLetters[] = {'S', 'H', 'C', 'D'};
    const int suit = static_cast<int>(card.GetCardType());
    std::string out(1, suit >= 0 && suit < 4 ? kLetters[suit] : '?');
    return out + std::to_string(card.GetValue());
}

inline std::string Codes(const std::vector<CardRef>& cards) {
    std::string out;
    for (const auto& card : cards) {
        if (!out.empty()) out.push_back(' ');
        out += Code(*card);
    }
    return out;
}

}  // namespace testcards
