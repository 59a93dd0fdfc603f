// SPDX-License-Identifier: GPL-3.0-or-later
#include "playing_card_sdk/default_card_sprites.h"

#include <array>
#include <string>
#include <vector>

#include "playing_card_sdk/card_builder.h"

namespace {

// Suit words of the sprite names, in suit order Spade, Heart, Club, Diamond.
constexpr std::array<const char*, 4> kSuitWords{"spade", "heart", "club", "diamond"};

// Fills a CardBuilder with sprite names and looks up the large suit symbol for either deck.
// PerSuit joins a prefix to each suit word, so "suit_big_" gives "suit_big_spade" first and
// "suit_big_diamond" last. The four-colour deck is laid over the default one, replacing the club
// and diamond entries only.
std::vector<engine::SpriteAsset> PerSuit(const std::string& prefix) {
    std::vector<engine::SpriteAsset> out;
    for (const char* word : kSuitWords) out.push_back({prefix + word});
    return out;
}

}  // namespace

void ApplyDefaultCardSprites(CardBuilder& builder) {
    builder.smallCardSymbols = PerSuit("suit_small_");
    builder.bigCardSymbols = PerSuit("suit_big_");
    // Despite its name, this list receives the jack pictures.
    builder.jokerSymbols = PerSuit("face_jack_");
    builder.queenSymbols = PerSuit("face_queen_");
    builder.kingSymbols = PerSuit("face_king_");
    builder.cardBackground = {"card_back"};
    builder.cardHolderBackground = {"card_front"};
    builder.cardFrontRedOutlineSprite = {"card_outline_red"};
    builder.cardFrontBlackOutlineSprite = {"card_outline_black"};
    builder.highCardMark = {"star"};
}

namespace {
constexpr int kClub = static_cast<int>(CardType::Club);
constexpr int kDiamond = static_cast<int>(CardType::Diamond);
constexpr engine::Color kClubGreen{0.12f, 0.48f, 0.23f, 1};
constexpr engine::Color kDiamondBlue{0.12f, 0.31f, 0.72f, 1};
}  // namespace

void ApplyFourColourCardSprites(CardBuilder& builder) {
    // The lists are indexed, not grown, so they must already hold all four suits; call
    // ApplyDefaultCardSprites first.
    builder.smallCardSymbols[kClub] = {"suit_small_club_green"};
    builder.smallCardSymbols[kDiamond] = {"suit_small_diamond_blue"};
    builder.bigCardSymbols[kClub] = {"suit_big_club_green"};
    builder.bigCardSymbols[kDiamond] = {"suit_big_diamond_blue"};
    // One ink per suit, in suit order. The heart ink is read from cardRedColor here, so set that
    // colour before this call.
    builder.suitInks = {engine::Color::Black(), builder.cardRedColor, kClubGreen, kDiamondBlue};
}

const char* BigSuitSprite(int suit, bool fourColour) {
    static constexpr std::array<const char*, 4> kTwo{"suit_big_spade", "suit_big_heart", "suit_big_club",
                                                     "suit_big_diamond"};
    static constexpr std::array<const char*, 4> kFour{"suit_big_spade", "suit_big_heart", "suit_big_club_green",
                                                      "suit_big_diamond_blue"};
    // The remainder keeps the index within the four names: 4 wraps round to the spade.
    const auto i = static_cast<size_t>(suit) % kTwo.size();
    return fourColour ? kFour[i] : kTwo[i];
}
