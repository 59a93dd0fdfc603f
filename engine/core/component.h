// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Components: behaviour attached to an element.
//
// Lifecycle, in the order the engine calls it:
//   Awake()      once, right after the component and its scene (or template copy) were
//                built and wired; this is where `instance` fields are set, and where a
//                duplicate of a single-instance service destroys its own element.
//   Start()      once, at the start of the first frame after Awake ("scene start").
//   Update()     every frame, only for components that called WantUpdates().
//   OnBackKey()  when the back key went down this frame, only for components that
//                called WantBackKey().
//   OnKey()      when a key is pressed (between frames, as a touch is), only for
//                components that called WantKeys(); the newest listener hears it first
//                and returning true keeps it from the older ones.
//   OnDestroy()  when the element or the component is freed at the end of a frame.
//   OnApplicationQuit()  when the app quits, before anything is destroyed.
// Components of an element that is pending destruction get no further calls.
#include <string>
#include <typeinfo>

#include "engine/core/key_event.h"
#include "engine/core/object.h"

namespace engine {

class Element;
class Engine;

class Component : public Object {
public:
    ~Component() override = default;

    Element& GetElement() const { return *element_; }
    Engine& GetEngine() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnBackKey() {}
    virtual bool OnKey(const KeyEvent& key) { (void)key; return false; }
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Makes a copy of this component on `target`, for template copies of elements
    // that have no builder. Components that cannot be copied return null.
    virtual Component* CloneOnto(Element& target) const { (void)target; return nullptr; }

    // "element name (TypeName)".
    std::string ToString() const override;
    virtual const char* TypeName() const { return "Component"; }

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

protected:
    Component() = default;
    void WantUpdates();
    void WantBackKey();
    void WantKeys();

private:
    friend class Element;
    friend class Engine;
    Element* element_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

}  // namespace engine
