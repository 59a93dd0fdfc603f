// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sdl/tools/sample_scene.h"

#include "engine/core/engine.h"
#include "engine/sdl/sprite_catalog.h"
#include "engine/core/widgets.h"

namespace engine::sdl::tools {

namespace {

// These strings become part of sprite names, as in "suit_small_heart" or "face_queen_heart", so a
// changed spelling here asks the atlas for a different picture.
const char* SuitName(Suit s) {
    switch (s) {
        case Suit::Spade:
            return "spade";
        case Suit::Heart:
            return "heart";
        case Suit::Club:
            return "club";
        case Suit::Diamond:
            return "diamond";
    }
    // Reached only for a value outside the four enumerators, for example one cast from an integer;
    // such a card is drawn as a spade.
    return "spade";
}

// Clearing raycastTarget marks the picture as decoration. Elements that carry a Button add their
// Image directly and leave the flag at its default.
Element& Picture(Element& parent, const std::string& name, const std::string& sprite, Vec2 pos,
                 Vec2 size, Color color = Color::White()) {
    Element& e = parent.CreateChild(name);
    e.SetSize(size);
    e.SetAnchoredPosition(pos);
    auto& img = e.AddComponent<Image>(SpriteAsset{sprite}, color);
    img.raycastTarget = false;
    return e;
}

Element& Label(Element& parent, const std::string& name, const std::string& text, Vec2 pos,
               Vec2 size, float fontSize, Color color, bool bold = false) {
    Element& e = parent.CreateChild(name);
    e.SetSize(size);
    e.SetAnchoredPosition(pos);
    auto& t = e.AddComponent<TextLabel>(text, fontSize, color);
    t.bold = bold;
    return e;
}

}  // namespace

// The renderer lists children in creation order, so the order of calls here is the stacking order:
// shadows lowest, the overlay over both sides. Everything hangs below the card element, so its
// position, angle and any later scale carry the whole card along.
Element& MakeSampleCard(Element& parent, Suit suit, int value, Vec2 position, float degrees,
                        bool faceDown) {
    const bool red = suit == Suit::Heart || suit == Suit::Diamond;
    const std::string s = SuitName(suit);
    Element& card = parent.CreateChild("Card " + s + " " + std::to_string(value));
    card.SetSize({140, 200});
    card.SetAnchoredPosition(position);
    card.SetLocalEuler({0, 0, degrees});

    // Kept in the tree but inactive: the renderer skips it and never asks for its sprite until it
    // is switched on.
    Picture(card, "ShadowLeft", "card_shadow_left", {-6, 0}, {170, 230}).SetActive(false);
    Picture(card, "ShadowOverall", "card_shadow_overall", {3, -4}, {170, 230});
    Element& front = card.CreateChild("Front");
    front.SetSize({140, 200});
    Picture(front, "Background", "card_front", {0, 0}, {140, 200});
    // Only 11 to 14 have letters; any other value is printed as its number, so an ace has to be
    // passed as 14, not 1.
    std::string text = value == 14   ? "A"
                       : value == 11 ? "J"
                       : value == 12 ? "Q"
                       : value == 13 ? "K"
                                     : std::to_string(value);
    // The two-character "10" is wider than the other values, so its box sits 4 units further
    // right.
    Label(front, "Value", text, {value == 10 ? -44.f : -48.f, 74}, {44, 44}, 34,
          red ? Color{0.85f, 0.1f, 0.1f, 1} : Color::Black(), true);
    Picture(front, "SuitSmall", "suit_small_" + s, {-48, 42}, {26, 26});
    const char* face = value == 11   ? "jack"
                       : value == 12 ? "queen"
                       : value == 13 ? "king"
                                     : nullptr;
    Element& facePic = Picture(front, "Face", face ? std::string("face_") + face + "_" + s : "",
                               {8, -14}, {100, 146});
    // Exactly one of Face and SuitBig is active: a 12 of hearts shows "face_queen_heart" and hides
    // the large suit, a 7 does the reverse.
    facePic.SetActive(face != nullptr);
    Picture(front, "SuitBig", "suit_big_" + s, {6, -14}, {84, 84}).SetActive(face == nullptr);
    Picture(front, "Outline", red ? "card_outline_red" : "card_outline_black", {0, 0}, {140, 200});
    Element& back = card.CreateChild("Back");
    back.SetSize({140, 200});
    back.AddComponent<Image>(SpriteAsset{"card_front"}).raycastTarget = false;
    Picture(back, "BackPicture", "card_back", {0, 0}, {130, 190});
    Element& overlay = Picture(card, "DarkOverlay", "card_dark_overlay", {0, 0}, {140, 200});
    // At zero alpha the overlay adds no quad, yet DrawImage looks its sprite up first, so the
    // picture is already prepared when the alpha is raised.
    overlay.GetComponent<Image>()->color.a = 0;
    // Both sides are always built; a zero horizontal scale flattens the one turned away, and
    // turning the card means swapping the two scales.
    if (faceDown)
        front.SetLocalScale({0, 1, 1});
    else
        back.SetLocalScale({0, 1, 1});
    return card;
}

Element& MakeSampleButton(Element& parent, const std::string& name, const std::string& sprite,
                          const std::string& label, Vec2 position, Vec2 size) {
    Element& b = parent.CreateChild(name);
    b.SetSize(size);
    b.SetAnchoredPosition(position);
    b.AddComponent<Image>(SpriteAsset{sprite});
    b.AddComponent<Button>();
    Label(b, "Label", label, {0, 4}, size, 44, Color::White(), true).GetComponent<TextLabel>();
    return b;
}

void BuildSampleTable(Element& root) {
    // Created first so that it lies under everything else. The zero size is only a start: the
    // stretched anchors with a zero size delta make it follow the size of the root.
    Element& felt = Picture(root, "Felt", "table_felt", {0, 0}, {0, 0});
    felt.SetAnchors({0, 0}, {1, 1});
    felt.SetSizeDelta({0, 0});
    Picture(root, "Logo", "logo", {0, 430}, {540, 180});

    // A hand fanned along the bottom edge.
    const Suit hand[] = {Suit::Spade,   Suit::Heart, Suit::Club,
                         Suit::Diamond, Suit::Heart, Suit::Spade};
    // Paired by index with the suits above, and the loop's count of 6 must match both arrays. The
    // first card is the ace of spades at x -250, turned 15 degrees; the last is the jack at x 250,
    // turned -15. Both end cards sit 12 units lower to round the fan.
    const int values[] = {14, 10, 7, 12, 13, 11};
    for (int i = 0; i < 6; ++i)
        MakeSampleCard(root, hand[i], values[i],
                       {-250.f + i * 100.f, -400.f + (i == 0 || i == 5 ? -12.f : 0.f)},
                       15.f - i * 6.f);
    // The trick in the middle, one card face down, one scaled.
    MakeSampleCard(root, Suit::Club, 13, {-120, 40}, -12);
    Element& big = MakeSampleCard(root, Suit::Diamond, 2, {60, 60}, 8);
    // Scaling the card element enlarges its layers and value together: 140 by 200 becomes 182 by
    // 260.
    big.SetLocalScale({1.3f, 1.3f, 1});
    MakeSampleCard(root, Suit::Spade, 5, {240, 30}, 20, true);

    // Seats: avatars with a turn shine, a dealer badge and stars.
    Picture(root, "Shine", "turn_shine", {-760, 250}, {260, 260});
    // Shares the shine's centre and comes after it, leaving a rim of 45 units of the 260-wide
    // shine around the 170-wide avatar.
    Picture(root, "AvatarLeft", "avatar_bot_3", {-760, 250}, {170, 170});
    Label(root, "NameLeft", "Maya", {-760, 135}, {260, 50}, 36, Color::White(), true);
    Picture(root, "Dealer", "dealer_badge", {-690, 320}, {56, 56});
    Picture(root, "AvatarRight", "avatar_bot_1", {760, 250}, {170, 170});
    Label(root, "NameRight", "Player 3", {760, 135}, {260, 50}, 36, Color::White(), true);
    Picture(root, "AvatarMe", "avatar_player_2", {-760, -330}, {170, 170});
    // Three stars lit out of five; a step of 46 leaves 2 units between pictures 44 wide.
    for (int i = 0; i < 5; ++i)
        Picture(root, "Star" + std::to_string(i), i < 3 ? "rating_star_on" : "rating_star_off",
                {-850.f + i * 46.f, -450}, {44, 44});
    Picture(root, "Trump", "trump_frame_red", {760, -40}, {130, 130});
    Picture(root, "TrumpIcon", "suit_big_heart", {760, -40}, {70, 70});

    MakeSampleButton(root, "PlayButton", "button_green", "Play", {640, -300});
    MakeSampleButton(root, "SettingsButton", "button_blue", "Settings", {640, -430});
    // Built by hand because MakeSampleButton always adds a text label.
    Element& sound = root.CreateChild("SoundButton");
    sound.SetSize({90, 90});
    sound.SetAnchoredPosition({870, 470});
    sound.AddComponent<Image>(SpriteAsset{"sound_on"});
    sound.AddComponent<Button>();

    // XP bar as a slider, a name field, and a faded panel to show group opacity.
    Element& xp = root.CreateChild("XpSlider");
    xp.SetSize({360, 28});
    xp.SetAnchoredPosition({-600, -470});
    xp.AddComponent<Slider>().SetValue(0.65f);
    Element& field = root.CreateChild("NameField");
    field.SetSize({360, 64});
    field.SetAnchoredPosition({0, -200});
    // With no Image on the element, the renderer draws its own border and white inside. The "ë"
    // puts a letter outside ASCII through the text path.
    field.AddComponent<InputField>().SetText("Zoë");
    Element& faded = root.CreateChild("FadedPanel");
    faded.SetSize({300, 160});
    faded.SetAnchoredPosition({430, 300});
    // The alpha multiplies into the element's own picture and all its children, so panel and text
    // are both drawn at half strength.
    faded.AddComponent<FadeGroup>().alpha = 0.5f;
    faded.AddComponent<Image>(SpriteAsset{"panel_dark"}).raycastTarget = false;
    Label(faded, "Text", "Round 2 of 6", {0, 0}, {300, 160}, 34, Color::White(), true);
}

void BuildSpriteGallery(Element& root) {
    Picture(root, "Back", "", {0, 0}, {1920, 1080}, Color{0.45f, 0.47f, 0.5f, 1});
    const auto& catalog = SpriteCatalog();
    const int columns = 12;
    const float cellW = 158, cellH = 150;
    for (size_t i = 0; i < catalog.size(); ++i) {
        // Cells fill row by row from the top left: sprite 13 is in column 1 of row 1, at x -712, y
        // 320.
        const float x = -870.f + float(i % columns) * cellW;
        const float y = 470.f - float(i / columns) * cellH;
        const auto& sprite = catalog[i];
        // The smaller ratio keeps the whole picture inside 130 by 112 without distorting it: 260
        // by 112 gives 0.5, so 130 by 56. Small sprites are enlarged the same way. Width and
        // height must not be zero.
        const float fit = std::min(130.f / sprite.width, 112.f / sprite.height);
        Picture(root, sprite.name, sprite.name, {x, y + 10}, {sprite.width * fit, sprite.height * fit});
        // A picture reaches down to y - 46 at most and this label up to y - 50, so the two never
        // overlap.
        Label(root, sprite.name + "_name", sprite.name, {x, y - 62}, {156, 24}, 14, Color::Black());
    }
}

}  // namespace engine::sdl::tools
