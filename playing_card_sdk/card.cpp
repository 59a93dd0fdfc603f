// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/card.h"

std::string_view ToText(CardType type) {
    switch (type) {
        case CardType::Spade:
            return "Spade";
        case CardType::Heart:
            return "Heart";
        case CardType::Club:
            return "Club";
        case CardType::Diamond:
            return "Diamond";
        case CardType::None:
            return "None";
    }
    // Only a value cast from outside the enumeration gets here.
    return "Unknown";
}

std::string Card::ToString() const {
    std::string out(ToText(type_));
    out.push_back(' ');
    out.append(std::to_string(value_));
    return out;
}
