// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Element: a node of the scene tree with a rectangle layout.
//
// The tree owns its children; an element owns its components. Coordinates are
// canvas units (the canvas is 1920 x 1080, origin bottom-left, y up). Layout
// follows the usual rect-transform rules: the element's pivot sits at
// `anchoredPosition` from its anchor reference point, which lies inside the
// parent's rectangle between anchorMin and anchorMax (weighted by the pivot); the
// size is (anchorMax - anchorMin) * parent size + sizeDelta.
//
// Rotation is kept as Euler angles in degrees; the canvas is flat, so only z
// turns the picture (x and y are kept and reported, as callers set them).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Element;

// The component as a T, or null. A final type is known by its dynamic type alone: a
// comparison instead of a cast's walk of the class tree (the tree's hit test asks
// every element for its fade group each frame the pointer moves or rests on a card).
template <typename T>
const T* ComponentAs(const Component& c) {
    if constexpr (std::is_final_v<T>)
        return typeid(c) == typeid(T) ? static_cast<const T*>(&c) : nullptr;
    else
        return dynamic_cast<const T*>(&c);
}

// Builds a fresh copy of a template under `parent` and returns its root. Kept on a
// template element so copies carry their components wired inside the copy.
using PrefabBuilder = std::function<Element&(Element& parent)>;

class Element final : public Object {
public:
    explicit Element(std::string name = "Element");
    ~Element() override;

    // --- Tree -----------------------------------------------------------------
    // Children are drawn in order: a later sibling is drawn over an earlier one.
    Element& CreateChild(std::string name);
    Element* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Element* GetChild(int index) const;
    // Finds a descendant by a slash-separated path of names ("Panel/OkButton"). A
    // const element hands out only const descendants.
    const Element* Find(std::string_view path) const;
    Element* Find(std::string_view path) {
        return const_cast<Element*>(static_cast<const Element*>(this)->Find(path));
    }
    // Moves this element under `newParent` (last sibling). With worldPositionStays
    // the world position, rotation and scale are kept; otherwise the local values.
    void SetParent(Element& newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    // Clamps to [0, sibling count - 1], so a large value means "draw on top".
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsAncestorOf(const Element& other) const;
    std::string Path() const;

    // --- Identity and activity ---------------------------------------------------
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool ActiveSelf() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    bool ActiveInHierarchy() const;
    // True when this element or an ancestor is waiting to be freed.
    bool IsDestroyPendingInHierarchy() const;
    std::string ToString() const override { return name_; }

    // --- Components ------------------------------------------------------------
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // A component not waiting to be freed; a const element hands out const ones.
    template <typename T>
    const T* GetComponent() const {
        for (const auto& c : components_)
            if (const T* t = ComponentAs<T>(*c); t && !t->IsDestroyPending()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponent() {
        return const_cast<T*>(static_cast<const Element*>(this)->GetComponent<T>());
    }
    template <typename T>
    const T* GetComponentInParent() const {
        for (const Element* e = this; e; e = e->parent_)
            if (const T* t = e->GetComponent<T>()) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() {
        return const_cast<T*>(static_cast<const Element*>(this)->GetComponentInParent<T>());
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- Rect layout -------------------------------------------------------------
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchored_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max) { SetAnchorMin(min); SetAnchorMax(max); }
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // The rectangle's size, whatever the anchors.
    Vec2 Size() const;
    // Sets sizeDelta so that Size() becomes `size` under the current anchors.
    void SetSize(Vec2 size);
    // Rectangle corners in local coordinates (pivot at the origin).
    Vec2 RectMin() const { return Size() * Vec2{-pivot_.x, -pivot_.y}; }

    // Local position: the pivot's place in the parent's coordinates (z is kept apart).
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 p);
    Vec3 LocalEuler() const { return euler_; }
    void SetLocalEuler(Vec3 degrees);
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 s);

    // World (canvas) position of the pivot, and world rotation about z.
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 p);
    Vec3 WorldEuler() const;
    void SetWorldEuler(Vec3 degrees);
    Vec3 LossyScale() const;

    const Affine2& WorldMatrix() const;
    // True when any scale along the chain is zero: nothing is drawn or touched.
    bool IsCollapsed() const { return !WorldMatrix().Invertible(); }
    // Point inside this element's rectangle (world coordinates)?
    bool ContainsWorldPoint(Vec2 p) const;
    // Centre of the rectangle in world coordinates.
    Vec2 WorldCenter() const;

    // --- Templates ---------------------------------------------------------------
    void SetPrefab(PrefabBuilder builder) { prefab_ = std::move(builder); }
    const PrefabBuilder& Prefab() const { return prefab_; }
    // Deep copy of an element without builder: elements, layout and every component
    // that can copy itself. Used by Instantiate when no builder is kept.
    Element& CloneInto(Element& parent) const;

private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    void MarkDirty() const;
    Vec2 AnchorReference() const;
    void RemoveChild(Element* child, std::unique_ptr<Element>* out);
    Vec2 ParentSize() const;
    Vec2 ParentRectMin() const;

    std::string name_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchored_{0, 0};
    float posZ_ = 0;
    Vec2 sizeDelta_{100, 100};
    Vec3 euler_{0, 0, 0};
    Vec3 scale_{1, 1, 1};

    mutable Affine2 world_;
    // sin and cos of euler_.z, kept because the angle changes far less often than positions.
    mutable float rotSin_ = 0, rotCos_ = 1, rotFor_ = 0;
    mutable bool dirty_ = true;
    PrefabBuilder prefab_;
};

// Find for a caller that needs the element: when it is missing, writes an error line
// naming the path under `from` and returns null, so the caller's null branch is a
// reported fault and not a silent one.
Element* FindOrReport(Element& from, std::string_view path);
const Element* FindOrReport(const Element& from, std::string_view path);

}  // namespace engine
