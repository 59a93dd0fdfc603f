// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which element a touch lands on.
//
// The topmost (last drawn) active element under the point that takes touches
// wins. Elements that take touches: images with raycastTarget, buttons, sliders
// and input fields. An element collapsed to scale zero takes none, nor does its
// subtree; a fade group with blocksTouches false lets its subtree's touches through.
#include <functional>

#include "engine/core/element.h"

namespace engine {

bool TakesTouches(const Element& e);
Element* HitTest(Element& root, Vec2 canvasPoint);
// What HitTest(root, canvasPoint) returns when that lies in `part` (part or an element
// under it) and `wanted` (when given) takes it, and null otherwise. Only `part`, its
// ancestors and what is drawn over it are walked, and what is drawn over it only for a
// hit `wanted` takes: asking about one row of cards every frame costs the row, not the
// table, and while none of its cards would answer a touch, only the row.
Element* HitTestWithin(Element& root, Element& part, Vec2 canvasPoint,
                       const std::function<bool(Element& hit)>& wanted = {});
// The element whose handler a touch on `hit` runs: the nearest ancestor-or-self
// with a button or an input field, or null.
Element* TouchReceiver(Element* hit);
// Whether `a` is drawn after (so over) `b`: an element is drawn before its children,
// and children in sibling order. False for the same element and for elements of
// different trees.
bool DrawnAfter(const Element& a, const Element& b);

}  // namespace engine
