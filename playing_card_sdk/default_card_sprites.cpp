#include "playing_card_sdk/default_card_sprites.h"

#include <array>
#include <string>
#include <vector>

#include "playing_card_sdk/card_builder.h"

namespace {

// Suit words of the sprite names, in suit order Spade, Heart, Club, Diamond.
constexpr std::array<const char*, 4> kSuitWords{"spade", "heart", "club", "diamond"};

std::vector<engine::SpriteAsset> PerSuit(const std::string& prefix) {
    std::vector<engine::SpriteAsset> out;
    for (const char* word : kSuitWords) out.push_back({prefix + word});
    return out;
}

}  // namespace

void ApplyDefaultCardSprites(CardBuilder& builder) {
    builder.smallCardSymbols = PerSuit("suit_small_");
    builder.bigCardSymbols = PerSuit("suit_big_");
    builder.jokerSymbols = PerSuit("face_jack_");
    builder.queenSymbols = PerSuit("face_queen_");
    builder.kingSymbols = PerSuit("face_king_");
    builder.cardBackground = {"card_back"};
    builder.cardHolderBackground = {"card_front"};
    builder.cardFrontRedOutlineSprite = {"card_outline_red"};
    builder.cardFrontBlackOutlineSprite = {"card_outline_black"};
}
