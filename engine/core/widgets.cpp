// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/widgets.h"

#include <algorithm>

namespace engine {

// Holds the behaviour of the interface components: copying themselves onto another element,
// handling clicks and typing, laying out children and playing named states. Each CloneOnto adds a
// fresh component and copies chosen settings, leaving callbacks and momentary state such as focus
// behind. Text edits pass through InputField::SetText, except for deletion, which only shortens
// the text.
Component* Image::CloneOnto(Element& target) const {
    auto& c = target.AddComponent<Image>(sprite, color);
    c.raycastTarget = raycastTarget;
    c.preserveAspect = preserveAspect;
    return &c;
}

Component* FadeGroup::CloneOnto(Element& target) const {
    auto& c = target.AddComponent<FadeGroup>();
    c.alpha = alpha;
    c.blocksTouches = blocksTouches;
    c.interactable = interactable;
    return &c;
}

Component* TextLabel::CloneOnto(Element& target) const {
    auto& c = target.AddComponent<TextLabel>(text, fontSize, color);
    c.align = align;
    c.bold = bold;
    c.fitToWidth = fitToWidth;
    return &c;
}

void Button::Click() {
    if (!interactable) return;
    if (handlers_.empty()) {
        if (Handler unheard = whenUnheard) unheard();
        return;
    }
    // Runs over a copy, so a handler may change the button's list; a handler added meanwhile is
    // first called on the next click.
    std::vector<Handler> handlers = handlers_;
    for (auto& h : handlers)
        if (h) h();
}

// A copy gets no touch handlers: those are wired by whoever makes the copy.
Component* Button::CloneOnto(Element& target) const {
    auto& c = target.AddComponent<Button>();
    c.interactable = interactable;
    return &c;
}

// std::clamp needs its upper bound not below the lower one; with min 5 and max 2 the value becomes
// 5.
void Slider::SetValue(float v) { value_ = std::clamp(v, min_, std::max(min_, max_)); }

Component* Slider::CloneOnto(Element& target) const {
    auto& c = target.AddComponent<Slider>();
    c.min_ = min_;
    c.max_ = max_;
    c.value_ = value_;
    c.fillColor = fillColor;
    c.backColor = backColor;
    return &c;
}

void InputField::SetText(std::string text) {
    // A limit of zero or less reaches Utf8Cut as 0, which means no limit. No change callback runs
    // from here.
    text_ = Utf8Cut(text, static_cast<size_t>(std::max(0, characterLimit)));
}

void InputField::Focus() {
    focused_ = true;
    firstKeyOfEdit_ = true;
}

void InputField::Type(std::string_view utf8) {
    // The first keystroke into a field that shows its replaceable default starts a
    // new text instead of adding to the default.
    const bool replace = firstKeyOfEdit_ && !replaceableText.empty() && text_ == replaceableText;
    firstKeyOfEdit_ = false;
    std::string next = replace ? std::string() : text_;
    next.append(utf8);
    std::string before = text_;
    SetText(std::move(next));
    // Compared after the cut, so typing into a full field reports nothing.
    if (text_ != before && onValueChanged) onValueChanged();
}

void InputField::Backspace() {
    firstKeyOfEdit_ = false;
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a character of several bytes goes as
    // a whole: for C3 A9 both bytes are removed.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.resize(i);
    if (onValueChanged) onValueChanged();
}

void InputField::EndEdit() {
    // Cleared before the callback, so a callback that focuses the field again is not undone.
    focused_ = false;
    if (onEndEdit) onEndEdit();
}

void InputField::OnApplicationQuit() {
    if (focused_) EndEdit();
}

Component* InputField::CloneOnto(Element& target) const {
    auto& c = target.AddComponent<InputField>();
    c.characterLimit = characterLimit;
    c.fontSize = fontSize;
    c.textColor = textColor;
    c.replaceableText = replaceableText;
    c.text_ = text_;
    return &c;
}

void VerticalLayoutGroup::Arrange() {
    Element& e = GetElement();
    // y is the top edge of the next child and runs downwards. With paddingTop 10, spacing 5 and
    // heights 20 and 30, the centres land at -20 and -50.
    float y = -paddingTop;
    for (int i = 0; i < e.ChildCount(); ++i) {
        Element* child = e.GetChild(i);
        if (!child->ActiveSelf()) continue;
        float h = child->Size().y;
        // Children hang from the top edge of the group, centred across.
        child->SetAnchors({0.5f, 1}, {0.5f, 1});
        child->SetPivot({0.5f, 0.5f});
        child->SetAnchoredPosition({0, y - h * 0.5f});
        y -= h + spacing;
    }
}

Component* VerticalLayoutGroup::CloneOnto(Element& target) const {
    auto& c = target.AddComponent<VerticalLayoutGroup>();
    c.spacing = spacing;
    c.paddingTop = paddingTop;
    return &c;
}

void Animator::AddState(std::string name, std::function<void()> action) {
    states_.emplace_back(std::move(name), std::move(action));
}

void Animator::Play(const std::string& name) {
    // Set before the actions run, so an action that plays another state leaves that one current. A
    // name with no state is still recorded.
    current_ = name;
    for (auto& [n, action] : states_)
        if (n == name && action) action();
}

}  // namespace engine
