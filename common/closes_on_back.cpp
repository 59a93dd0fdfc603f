// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/closes_on_back.h"

#include <algorithm>

namespace {

// Drawing order of an element among everything on the canvas: the sibling indexes
// from the top of the tree down, compared as a list.
std::vector<int> DrawOrder(const engine::Element& e) {
    std::vector<int> order;
    for (const engine::Element* at = &e; at && at->Parent(); at = at->Parent()) order.push_back(at->SiblingIndex());
    std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace

void ClosesOnBack::Awake() { all_.push_back(engine::Ref<ClosesOnBack>(this)); }

void ClosesOnBack::OnDestroy() {
    std::erase_if(all_, [this](const engine::Ref<ClosesOnBack>& r) { return !r.Get() || r.Get() == this; });
}

bool ClosesOnBack::CloseTopmost() {
    ClosesOnBack* top = nullptr;
    for (const auto& ref : all_) {
        ClosesOnBack* c = ref.Get();
        if (!c || c->IsDestroyPending() || !c->isOpen || !c->close || !c->isOpen()) continue;
        if (!top || DrawOrder(c->GetElement()) > DrawOrder(top->GetElement())) top = c;
    }
    if (!top) return false;
    top->close();
    return true;
}

ClosesOnBack& AddClosesOnBack(engine::Element& panel, std::function<bool()> isOpen, std::function<void()> close) {
    auto& c = panel.AddComponent<ClosesOnBack>();
    c.isOpen = std::move(isOpen);
    c.close = std::move(close);
    return c;
}
