// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/hit_test.h"

#include <algorithm>
#include <vector>

#include "engine/core/widgets.h"

namespace engine {

bool TakesTouches(const Element& e) {
    for (const auto& c : e.Components()) {
        if (c->IsDestroyPending()) continue;
        if (auto* img = ComponentAs<Image>(*c)) {
            if (img->raycastTarget) return true;
        } else if (ComponentAs<Button>(*c) || ComponentAs<Slider>(*c) || ComponentAs<InputField>(*c)) {
            return true;
        }
    }
    return false;
}

namespace {
// Whether the walk down the tree looks inside e at all.
bool Searched(const Element& e) {
    if (!e.ActiveSelf() || e.IsDestroyPending()) return false;
    if (e.IsCollapsed()) return false;
    auto* group = e.GetComponent<FadeGroup>();
    return !group || group->blocksTouches;
}

Element* HitRecursive(Element& e, Vec2 p) {
    if (!Searched(e)) return nullptr;
    for (int i = e.ChildCount() - 1; i >= 0; --i)
        if (Element* hit = HitRecursive(*e.GetChild(i), p)) return hit;
    // The point first: most elements are elsewhere, and asking the components costs more.
    if (e.ContainsWorldPoint(p) && TakesTouches(e)) return &e;
    return nullptr;
}
}  // namespace

Element* HitTest(Element& root, Vec2 canvasPoint) { return HitRecursive(root, canvasPoint); }

Element* HitTestWithin(Element& root, Element& part, Vec2 canvasPoint,
                       const std::function<bool(Element& hit)>& wanted) {
    // The walk from root reaches part only through every element between them.
    for (Element* at = &part;; at = at->Parent()) {
        if (!at || !Searched(*at)) return nullptr;
        if (at == &root) break;
    }
    // The part first: where it has nothing under the point, or nothing wanted, what is
    // drawn over it cannot change the answer.
    Element* hit = HitRecursive(part, canvasPoint);
    if (!hit || (wanted && !wanted(*hit))) return nullptr;
    // Then what is drawn over part: at each level up, the later siblings.
    for (Element* at = &part; at != &root; at = at->Parent()) {
        Element& parent = *at->Parent();
        for (int i = parent.ChildCount() - 1; i > at->SiblingIndex(); --i)
            if (HitRecursive(*parent.GetChild(i), canvasPoint)) return nullptr;
    }
    return hit;
}

Element* TouchReceiver(Element* hit) {
    Element* receiver = nullptr;
    for (Element* e = hit; e && !receiver; e = e->Parent())
        if (e->GetComponent<Button>() || e->GetComponent<InputField>()) receiver = e;
    // A fade group that is not interactable turns off every control inside it.
    for (Element* e = receiver; e; e = e->Parent())
        if (auto* group = e->GetComponent<FadeGroup>(); group && !group->interactable) return nullptr;
    return receiver;
}

bool DrawnAfter(const Element& a, const Element& b) {
    auto chain = [](const Element& e) {
        std::vector<const Element*> up;
        for (const Element* at = &e; at; at = at->Parent()) up.push_back(at);
        std::reverse(up.begin(), up.end());  // root first
        return up;
    };
    const std::vector<const Element*> ca = chain(a), cb = chain(b);
    if (ca.front() != cb.front()) return false;
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    if (i == ca.size()) return false;  // a is b or holds it: drawn first
    if (i == cb.size()) return true;   // b holds a
    return ca[i]->SiblingIndex() > cb[i]->SiblingIndex();
}

}  // namespace engine
