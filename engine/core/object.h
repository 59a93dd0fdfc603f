// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Objects and weak references.
//
// Every element and component registers in the ObjectRegistry and gets an
// ObjectId (slot + serial). A Ref<T> holds only the id: asking it for the object
// after the object was freed gives null, so a tween target, a static `instance`
// field or a stored callback that outlived its object fails safely instead of
// dangling. Serials never repeat within a process, so an id from an engine that
// was torn down can never resolve to an object of a later engine.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ObjectId {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0 = no object
    bool IsNull() const { return serial == 0; }
    bool operator==(const ObjectId&) const = default;
};

class Object;

class ObjectRegistry {
public:
    ObjectId Register(Object* object);
    void Unregister(ObjectId id);
    Object* Resolve(ObjectId id) const {
        if (id.serial == 0 || id.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.slot];
        return s.serial == id.serial ? s.object : nullptr;
    }
    size_t LiveCount() const { return slots_.size() - free_.size(); }

    // The registry of the running engine; null when none runs.
    static ObjectRegistry* Current() { return current_; }
    static void SetCurrent(ObjectRegistry* r) { current_ = r; }

private:
    struct Slot {
        Object* object = nullptr;
        uint64_t serial = 0;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    static inline ObjectRegistry* current_ = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // True once Destroy was asked for; the object is freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }
    // "name (Type)" for diagnostic lines.
    virtual std::string ToString() const { return "Object"; }

private:
    friend class Engine;
    friend class Element;
    ObjectId id_;
    bool destroyPending_ = false;
};

// A weak reference: holds an id, never a pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->Id() : ObjectId{}) {}
    Ref(T& object) : id_(static_cast<const Object&>(object).Id()) {}

    T* Get() const {
        ObjectRegistry* r = ObjectRegistry::Current();
        return r ? static_cast<T*>(r->Resolve(id_)) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return !id_.IsNull(); }
    void Reset() { id_ = {}; }
    ObjectId Id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

    // Text form for diagnostic lines.
    std::string ToString() const {
        T* object = Get();
        return object ? static_cast<const Object*>(object)->ToString() : std::string("null");
    }

private:
    ObjectId id_;
};

}  // namespace engine
