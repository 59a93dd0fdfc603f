// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The element (or its component) a test goes on to read. A missing one ends the test
// with a failure naming the path (an exception the test framework reports) instead of
// a null dereference that takes the rest of the test program down with it.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/element.h"
#include "engine/core/headless_driver.h"

namespace testfind {

struct Missing : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline engine::Element* Lookup(engine::Element& root, std::string_view path) { return root.Find(path); }
inline const engine::Element* Lookup(const engine::Element& root, std::string_view path) { return root.Find(path); }
// The driver looks in the scene, then among the long-lived services.
inline engine::Element* Lookup(const engine::HeadlessDriver& driver, std::string_view path) {
    return driver.FindElement(path);
}

template <typename Root>
auto& ElementAt(Root& root, std::string_view path) {
    auto* element = Lookup(root, path);
    if (!element) throw Missing("no element at " + std::string(path));
    return *element;
}

template <typename T, typename Root>
auto& ComponentAt(Root& root, std::string_view path) {
    auto* component = ElementAt(root, path).template GetComponent<T>();
    if (!component) throw Missing("the element at " + std::string(path) + " lacks the component read");
    return *component;
}

}  // namespace testfind
