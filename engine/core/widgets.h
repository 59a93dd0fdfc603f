// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widgets of the element tree: components that draw or take touches.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/math.h"
#include "engine/core/utf8.h"

namespace engine {

// A picture by name; the front end resolves the name to pixels. Empty means none.
struct SpriteAsset {
    std::string name;
    bool operator==(const SpriteAsset&) const = default;
    bool IsEmpty() const { return name.empty(); }
    std::string ToString() const { return name.empty() ? "None" : name; }
};

// An image: a sprite tinted by a colour (a plain rectangle when the sprite is empty).
class Image final : public Component {
public:
    Image() = default;
    explicit Image(SpriteAsset s, Color c = Color::White()) : sprite(std::move(s)), color(c) {}
    SpriteAsset sprite;
    Color color = Color::White();
    // Whether the image takes touches (and so blocks what lies below it).
    bool raycastTarget = true;
    // Draw the sprite inside the rect keeping its aspect (front end hint).
    bool preserveAspect = false;

    void SetSprite(SpriteAsset s) { sprite = std::move(s); }
    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { color.a = a; }
    Component* CloneOnto(Element& target) const override;
    const char* TypeName() const override { return "Image"; }
};

// A group opacity that multiplies down the tree. With blocksTouches false the whole
// subtree lets touches through.
class FadeGroup final : public Component {
public:
    float alpha = 1;
    bool blocksTouches = true;
    bool interactable = true;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    Component* CloneOnto(Element& target) const override;
    const char* TypeName() const override { return "FadeGroup"; }
};

enum class TextAlign { Left, Center, Right };

class TextLabel final : public Component {
public:
    TextLabel() = default;
    explicit TextLabel(std::string t, float size = 36, Color c = Color::Black())
        : text(std::move(t)), fontSize(size), color(c) {}
    std::string text;
    float fontSize = 36;
    Color color = Color::Black();
    TextAlign align = TextAlign::Center;
    bool bold = false;
    // One line that never runs out of its box: drawn smaller when too wide, then cut
    // with an ellipsis (a name beside an avatar). Otherwise a text with spaces wraps
    // at the box's width and a single word may run over its edge.
    bool fitToWidth = false;

    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    void SetColor(Color c) { color = c; }
    Component* CloneOnto(Element& target) const override;
    const char* TypeName() const override { return "TextLabel"; }
};

// A button: a list of touch handlers, run in order when the button is touched.
class Button final : public Component {
public:
    using Handler = std::function<void()>;
    void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
    void RemoveAllListeners() { handlers_.clear(); }
    // Replaces the whole list (a fresh, empty list when called with nothing).
    void SetListeners(std::vector<Handler> handlers = {}) { handlers_ = std::move(handlers); }
    size_t ListenerCount() const { return handlers_.size(); }
    // Runs the handlers of a touch. The list is copied first, so a handler may
    // replace the list (or destroy the button) without upsetting the loop.
    void Click();
    bool interactable = true;
    // Runs instead when a touch reaches the button while it has no listener: a
    // control that does nothing now can still say why. Not copied with the button.
    Handler whenUnheard;
    Component* CloneOnto(Element& target) const override;
    const char* TypeName() const override { return "Button"; }

private:
    std::vector<Handler> handlers_;
};

class Slider final : public Component {
public:
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    float Value() const { return value_; }
    void SetMinValue(float v) { min_ = v; SetValue(value_); }
    void SetMaxValue(float v) { max_ = v; SetValue(value_); }
    // Clamped to [min, max].
    void SetValue(float v);
    // 0..1 along the bar (0 when min == max).
    float NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }
    Color fillColor{0.2f, 0.75f, 0.3f, 1};
    Color backColor{0.15f, 0.15f, 0.2f, 1};
    Component* CloneOnto(Element& target) const override;
    const char* TypeName() const override { return "Slider"; }

private:
    float min_ = 0, max_ = 1, value_ = 0;
};

// A one-line text field. The character limit counts characters (UTF-8 code points),
// 0 meaning no limit. onEndEdit runs when editing ends (focus lost or Enter).
class InputField final : public Component {
public:
    const std::string& Text() const { return text_; }
    // Sets the text, cut to the character limit; does not run the edit events.
    void SetText(std::string text);
    // What typing does: adds UTF-8 text up to the limit, runs onValueChanged.
    void Type(std::string_view utf8);
    // Removes the last whole character (never half of a multi-byte one).
    void Backspace();
    void EndEdit();
    bool IsFocused() const { return focused_; }
    void Focus();
    // Quitting while the field is edited ends the edit, so what was typed is kept.
    void OnApplicationQuit() override;

    int characterLimit = 0;
    // A default the field may show (a name's "You"): the first keystroke of an edit
    // replaces it rather than adding to it. Empty: typing always adds.
    std::string replaceableText;
    float fontSize = 36;
    Color textColor = Color::Black();
    std::function<void()> onValueChanged;
    std::function<void()> onEndEdit;
    Component* CloneOnto(Element& target) const override;
    const char* TypeName() const override { return "InputField"; }

private:
    std::string text_;
    bool focused_ = false;
    bool firstKeyOfEdit_ = false;
};

// Stacks the active children from the top down, `spacing` apart, each at its height.
class VerticalLayoutGroup final : public Component {
public:
    float spacing = 0;
    float paddingTop = 0;
    void Awake() override { WantUpdates(); }
    void Update() override { Arrange(); }
    void Arrange();
    Component* CloneOnto(Element& target) const override;
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
};

// Plays named states; each state is an action set up by the scene.
class Animator final : public Component {
public:
    void AddState(std::string name, std::function<void()> action);
    void Play(const std::string& name);
    const std::string& CurrentState() const { return current_; }
    const char* TypeName() const override { return "Animator"; }

private:
    std::vector<std::pair<std::string, std::function<void()>>> states_;
    std::string current_;
};

}  // namespace engine
