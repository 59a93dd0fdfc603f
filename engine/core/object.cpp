// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/object.h"

#include <atomic>

namespace engine {

namespace {
uint64_t NextSerial() {
    static uint64_t serial = 0;
    // Incremented before use, so the first serial is 1 and 0 stays free to mean "no object". The
    // counter is shared by all registries of the process.
    return ++serial;
}
}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    uint64_t serial = NextSerial();
    slots_[slot] = {object, serial};
    return {slot, serial};
}

void ObjectRegistry::Unregister(ObjectId id) {
    if (id.slot >= slots_.size() || slots_[id.slot].serial != id.serial) return;
    // Clearing the serial makes Resolve miss for the old id at once, even before the slot is
    // handed out again.
    slots_[id.slot] = {};
    free_.push_back(id.slot);
}

Object::Object() {
    // Without a current registry the id stays null, and a Ref to this object gives null.
    if (ObjectRegistry* r = ObjectRegistry::Current()) id_ = r->Register(this);
}

Object::~Object() {
    if (ObjectRegistry* r = ObjectRegistry::Current()) r->Unregister(id_);
}

}  // namespace engine
