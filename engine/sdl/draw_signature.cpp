/*
 * Walks the element tree depth first, each parent before its children, and feeds what it meets
 * into one running 64-bit hash passed along by reference. Mixing depends on order, so a swap of
 * siblings or components counts as a change. An element that draws nothing is skipped with its
 * whole subtree. A new widget type or drawn field has to be added to Visit, or changes to it go
 * unnoticed.
 */
#include "engine/sdl/draw_signature.h"

#include <cstring>
#include <string>

#include "engine/ui/widgets.h"

namespace engine::sdl {

namespace {

// FNV-1a over the bytes of the drawn state.
class Hasher {
  public:
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Value(const T& v) {
        // Hashes the object's raw bytes, so T must be plain data; a string goes through Text.
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        // The length goes first to keep neighbouring texts apart: "ab" then "c" feeds 2, ab, 1, c,
        // not the bytes of "a" then "bc".
        Value(s.size());
        Bytes(s.data(), s.size());
    }
    void Paint(Color c) { Value(c); }
    uint64_t Result() const { return h_; }

  private:
    uint64_t h_ = 1469598103934665603ull;
};

void Visit(const Element& e, Hasher& h) {
    if (!e.ActiveSelf() || e.IsDestroyPending() || e.IsCollapsed()) return;
    const auto* group = e.GetComponent<FadeGroup>();
    if (group && group->alpha <= 0) return;
    h.Value(e.Id().serial);
    h.Value(e.WorldMatrix());
    h.Value(e.Size());
    h.Value(e.Pivot());
    if (group) h.Value(group->alpha);
    for (const auto& c : e.Components()) {
        if (c->IsDestroyPending()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get())) {
            h.Text(img->sprite.name);
            h.Paint(img->color);
            h.Value(img->preserveAspect);
        } else if (auto* text = dynamic_cast<const TextLabel*>(c.get())) {
            h.Text(text->text);
            h.Value(text->fontSize);
            h.Paint(text->color);
            h.Value(text->align);
            h.Value(text->bold);
        } else if (auto* slider = dynamic_cast<const Slider*>(c.get())) {
            h.Value(slider->NormalizedValue());
            h.Paint(slider->fillColor);
            h.Paint(slider->backColor);
        } else if (auto* field = dynamic_cast<const InputField*>(c.get())) {
            h.Text(field->Text());
            h.Value(field->IsFocused());
            h.Value(field->fontSize);
            h.Paint(field->textColor);
        }
    }
    h.Value(e.ChildCount());
    for (int i = 0; i < e.ChildCount(); ++i) Visit(*e.GetChild(i), h);
}

}  // namespace

uint64_t DrawSignature(const Element& canvas) {
    Hasher h;
    Visit(canvas, h);
    return h.Result();
}

}  // namespace engine::sdl
