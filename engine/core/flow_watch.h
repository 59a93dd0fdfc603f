// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FlowWatch: a flow that runs on callbacks and timers (a game's rounds) moves only
// while something is scheduled or someone is asked for an answer. When a step never
// calls back (a broken rule, an unwired seat), nothing is scheduled, nobody is asked,
// and the flow waits forever without a sound.
//
// A component that knows the flow derives from FlowWatch and says what it waits for;
// the engine finds every FlowWatch as it is attached. The loops that run the engine
// (the window, the headless driver) call Engine::CheckStall() when they find nothing
// scheduled: a running flow that awaits no person is then reported once, as an error
// line "<name> stalled in <where>".
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

class FlowWatch : public Component {
public:
    // The flow is under way: it has started and has not ended.
    virtual bool Running() const = 0;
    // It waits for a person's answer (a touch), which may take any time.
    virtual bool AwaitsPerson() const = 0;
    // Names the flow in the stall line, and where it stands ("round 2, trick 7").
    virtual std::string_view FlowName() const = 0;
    virtual std::string Where() const = 0;

    bool StallReported() const { return stallReported_; }

    const char* TypeName() const override { return "FlowWatch"; }

private:
    friend class Engine;
    bool stallReported_ = false;
};

}  // namespace engine
