// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/hit_test.h"

#include "engine/core/widgets.h"

namespace engine {

bool TakesTouches(const Element& e) {
    for (const auto& c : e.Components()) {
        if (c->IsDestroyPending()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get())) {
            if (img->raycastTarget) return true;
        } else if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get()) ||
                   dynamic_cast<const InputField*>(c.get())) {
            return true;
        }
    }
    return false;
}

namespace {
Element* HitRecursive(Element& e, Vec2 p) {
    if (!e.ActiveSelf() || e.IsDestroyPending()) return nullptr;
    if (e.IsCollapsed()) return nullptr;
    if (auto* group = e.GetComponent<FadeGroup>(); group && !group->blocksTouches) return nullptr;
    for (int i = e.ChildCount() - 1; i >= 0; --i)
        if (Element* hit = HitRecursive(*e.GetChild(i), p)) return hit;
    if (TakesTouches(e) && e.ContainsWorldPoint(p)) return &e;
    return nullptr;
}
}  // namespace

Element* HitTest(Element& root, Vec2 canvasPoint) { return HitRecursive(root, canvasPoint); }

Element* TouchReceiver(Element* hit) {
    Element* receiver = nullptr;
    for (Element* e = hit; e && !receiver; e = e->Parent())
        if (e->GetComponent<Button>() || e->GetComponent<InputField>()) receiver = e;
    // A fade group that is not interactable turns off every control inside it.
    for (Element* e = receiver; e; e = e->Parent())
        if (auto* group = e->GetComponent<FadeGroup>(); group && !group->interactable) return nullptr;
    return receiver;
}

}  // namespace engine
