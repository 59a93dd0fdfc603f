// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/component.h"

#include "engine/core/element.h"
#include "engine/core/engine.h"

namespace engine {

// Passes a component's requests on to the engine that is current at the time of the call; the
// component keeps no engine pointer.
Engine& Component::GetEngine() const { return Engine::Current(); }

std::string Component::ToString() const {
    // Until Attach sets element_, the name prints as "?".
    return (element_ ? element_->Name() : std::string("?")) + " (" + TypeName() + ")";
}

void Component::WantUpdates() { Engine::Current().RequestUpdates(*this); }
void Component::WantBackKey() { Engine::Current().RequestBackKey(*this); }
void Component::WantKeys() { Engine::Current().RequestKeys(*this); }

}  // namespace engine
