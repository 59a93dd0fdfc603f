// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/element.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// Builds a tree of named rectangles in which each element owns its children and components and is
// placed by anchors, pivot and offset within its parent. Layout setters store their values and
// mark the subtree dirty; WorldMatrix recomputes the cached matrix when it is next asked for.
// World positions, angles and hit tests all read that matrix, so a change made without MarkDirty
// could leave them stale.
Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() {
    // Children first, then own components, so nothing outlives what it hangs on.
    children_.clear();
    components_.clear();
}

// ----------------------------------------------------------------------------- tree

Element& Element::CreateChild(std::string name) {
    auto child = std::make_unique<Element>(std::move(name));
    child->parent_ = this;
    Element& ref = *child;
    children_.push_back(std::move(child));
    return ref;
}

Element* Element::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Takes one name per step: "a/b" finds child "a", then "b" below it. The first child with a
// matching name is final, so a later sibling of the same name is not tried when the rest of the
// path fails. An empty path gives the element itself.
const Element* Element::Find(std::string_view path) const {
    const Element* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Element* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name_ == part) { next = c.get(); break; }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// With `out` the child is handed over alive; without it, the erase frees the child and its
// subtree.
void Element::RemoveChild(Element* child, std::unique_ptr<Element>* out) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const std::unique_ptr<Element>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    if (out) *out = std::move(*it);
    children_.erase(it);
}

void Element::SetParent(Element& newParent, bool worldPositionStays) {
    // Moving an element below itself would make a cycle, cut off from the root and owned by nobody
    // outside it.
    if (&newParent == this || IsAncestorOf(newParent)) return;
    // World values are taken before the move, while the old parent chain still determines them.
    Affine2 world = WorldMatrix();
    float worldZ = WorldPosition().z;
    std::unique_ptr<Element> self;
    if (parent_) parent_->RemoveChild(this, &self);
    if (!self) return;  // roots are owned by the engine and are not moved
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    MarkDirty();
    if (worldPositionStays) {
        // Expresses the old world matrix in the new parent's space. If the parent's matrix has no
        // inverse, the world values are used as local ones.
        Affine2 local = newParent.WorldMatrix().Invertible() ? newParent.WorldMatrix().Inverse() * world : world;
        Vec2 s = local.Scale();
        float zBase = newParent.WorldPosition().z;
        euler_.z = local.RotationDegrees();
        scale_.x = s.x;
        scale_.y = s.y;
        // Goes through the new parent's anchors to find the offset. Depth is a plain difference:
        // world z 5 under a parent at 2 becomes 3.
        SetLocalPosition({local.tx, local.ty, worldZ - zBase});
    }
}

int Element::SiblingIndex() const {
    // A root gives 0, the same as a first child.
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Element::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = SiblingIndex();
    // The index is the final place, counted after the removal: moving 0 to 2 in a, b, c gives b,
    // c, a.
    int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to) return;
    auto self = std::move(sib[static_cast<size_t>(from)]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + to, std::move(self));
}

bool Element::IsAncestorOf(const Element& other) const {
    for (const Element* e = other.parent_; e; e = e->parent_)
        if (e == this) return true;
    return false;
}

std::string Element::Path() const {
    if (!parent_) return name_;
    std::string p = parent_->Path();
    return p + "/" + name_;
}

bool Element::IsDestroyPendingInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (e->IsDestroyPending()) return true;
    return false;
}

bool Element::ActiveInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (!e->active_) return false;
    return true;
}

// ----------------------------------------------------------------------------- components

void Element::Attach(std::unique_ptr<Component> component) {
    // Set before the engine is told, because GetElement dereferences this pointer.
    component->element_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (Engine* engine = Engine::CurrentOrNull()) engine->OnComponentAttached(ref);
}

// ----------------------------------------------------------------------------- layout

void Element::MarkDirty() const {
    if (dirty_) return;  // a dirty element's subtree is already dirty
    dirty_ = true;
    for (const auto& c : children_) c->MarkDirty();
}

Vec2 Element::ParentSize() const { return parent_ ? parent_->Size() : Vec2{0, 0}; }
Vec2 Element::ParentRectMin() const { return parent_ ? parent_->RectMin() : Vec2{0, 0}; }

// The local position that an anchored position of zero stands for, measured from the parent's
// pivot. For a parent 200 wide with pivot 0.5, anchors 0 and 1 and an own pivot of 0.25, a is
// 0.25, parentMin is -100 and the result is -50.
Vec2 Element::AnchorReference() const {
    if (!parent_) return {0, 0};
    Vec2 ps = parent_->Size();
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    Vec2 parentMin = ps * Vec2{-parent_->pivot_.x, -parent_->pivot_.y};
    return parentMin + a * ps;
}

void Element::SetAnchorMin(Vec2 v) { anchorMin_ = v; MarkDirty(); }
void Element::SetAnchorMax(Vec2 v) { anchorMax_ = v; MarkDirty(); }
void Element::SetPivot(Vec2 v) { pivot_ = v; MarkDirty(); }
void Element::SetAnchoredPosition(Vec2 v) {
    anchored_ = v;
    MarkDirty();
}
void Element::SetSizeDelta(Vec2 v) { sizeDelta_ = v; MarkDirty(); }

Vec2 Element::Size() const {
    // With equal anchors the parent's size has no influence, so the walk up the tree is skipped.
    // Otherwise the anchored span is added: anchors 0 and 1 in a parent 200 wide with a delta of
    // -20 give 180.
    if (anchorMin_ == anchorMax_) return sizeDelta_;
    Vec2 ps = ParentSize();
    return {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
}

// Solves Size() for the delta: a width of 150 between anchors 0 and 1 in a parent 200 wide stores
// -50. A stretched element therefore still changes size with its parent afterwards.
void Element::SetSize(Vec2 size) {
    Vec2 ps = ParentSize();
    SetSizeDelta({size.x - (anchorMax_.x - anchorMin_.x) * ps.x, size.y - (anchorMax_.y - anchorMin_.y) * ps.y});
}

Vec3 Element::LocalPosition() const {
    Vec2 p = AnchorReference() + anchored_;
    return {p.x, p.y, posZ_};
}

void Element::SetLocalPosition(Vec3 p) {
    anchored_ = Vec2{p.x, p.y} - AnchorReference();
    posZ_ = p.z;
    MarkDirty();
}

void Element::SetLocalEuler(Vec3 degrees) {
    euler_ = degrees;
    MarkDirty();
}

void Element::SetLocalScale(Vec3 s) {
    scale_ = s;
    MarkDirty();
}

const Affine2& Element::WorldMatrix() const {
    if (dirty_) {
        Vec3 lp = LocalPosition();
        // Sine and cosine are kept with the angle they belong to, so an element that merely moves
        // or scales does not compute them again.
        if (euler_.z != rotFor_) {
            rotFor_ = euler_.z;
            rotSin_ = std::sin(rotFor_ * kDegToRad);
            rotCos_ = std::cos(rotFor_ * kDegToRad);
        }
        Affine2 local = Affine2::Compose({lp.x, lp.y}, rotSin_, rotCos_, {scale_.x, scale_.y});
        // Asking the parent first cleans the chain above before this element is marked clean.
        // MarkDirty's early exit depends on that: a clean element below a dirty one would be
        // missed.
        world_ = parent_ ? parent_->WorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Element::WorldPosition() const {
    const Affine2& m = WorldMatrix();
    float z = posZ_;
    // Depth is simply summed up the tree; rotation and scale do not affect it.
    for (const Element* e = parent_; e; e = e->parent_) z += e->posZ_;
    return {m.tx, m.ty, z};
}

void Element::SetWorldPosition(Vec3 p) {
    float zBase = 0;
    for (const Element* e = parent_; e; e = e->parent_) zBase += e->posZ_;
    if (!parent_) {
        SetLocalPosition({p.x, p.y, p.z});
        return;
    }
    const Affine2& pm = parent_->WorldMatrix();
    // Without an inverse, just the parent's translation is undone.
    Vec2 local = pm.Invertible() ? pm.Inverse().Apply({p.x, p.y}) : Vec2{p.x - pm.tx, p.y - pm.ty};
    SetLocalPosition({local.x, local.y, p.z - zBase});
}

Vec3 Element::WorldEuler() const {
    float z = WorldMatrix().RotationDegrees();
    // Only z is accumulated through the parents; x and y are the element's own stored angles.
    return {euler_.x, euler_.y, z};
}

void Element::SetWorldEuler(Vec3 degrees) {
    float parentZ = parent_ ? parent_->WorldMatrix().RotationDegrees() : 0.f;
    // With the parent turned by 30 degrees, a world angle of 90 is stored as 60.
    SetLocalEuler({degrees.x, degrees.y, WrapDegrees(degrees.z - parentZ)});
}

Vec3 Element::LossyScale() const {
    Vec2 s = WorldMatrix().Scale();
    float z = scale_.z;
    for (const Element* e = parent_; e; e = e->parent_) z *= e->scale_.z;
    return {s.x, s.y, z};
}

bool Element::ContainsWorldPoint(Vec2 p) const {
    const Affine2& m = WorldMatrix();
    if (!m.Invertible()) return false;
    // Testing in local space lets a plain rectangle comparison serve rotated and scaled elements
    // too. Points on the edges count as inside.
    Vec2 local = m.Inverse().Apply(p);
    Vec2 min = RectMin(), size = Size();
    return local.x >= min.x && local.y >= min.y && local.x <= min.x + size.x && local.y <= min.y + size.y;
}

Vec2 Element::WorldCenter() const {
    Vec2 min = RectMin(), size = Size();
    return WorldMatrix().Apply(min + size * 0.5f);
}

// ----------------------------------------------------------------------------- copies

Element& Element::CloneInto(Element& parent) const {
    Element& copy = parent.CreateChild(name_);
    copy.active_ = active_;
    copy.anchorMin_ = anchorMin_;
    copy.anchorMax_ = anchorMax_;
    copy.pivot_ = pivot_;
    copy.anchored_ = anchored_;
    copy.posZ_ = posZ_;
    copy.sizeDelta_ = sizeDelta_;
    copy.euler_ = euler_;
    copy.scale_ = scale_;
    copy.prefab_ = prefab_;
    // CloneOnto's result is ignored, so a component that cannot be copied is silently absent from
    // the copy.
    for (const auto& c : components_) c->CloneOnto(copy);
    for (const auto& child : children_) child->CloneInto(copy);
    return copy;
}

const Element* FindOrReport(const Element& from, std::string_view path) {
    const Element* found = from.Find(path);
    if (!found) Log::Error("Missing element: ", from.Path(), "/", path);
    return found;
}

Element* FindOrReport(Element& from, std::string_view path) {
    // Casting const away is sound here, since `from` arrived as non-const and the result lies in
    // its tree.
    return const_cast<Element*>(FindOrReport(static_cast<const Element&>(from), path));
}

}  // namespace engine
