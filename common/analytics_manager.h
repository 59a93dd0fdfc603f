// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Named usage events, written to the diagnostic log while reporting is switched on.
// One manager lives for the whole run; events sent while it is absent or not ready are
// dropped.
#include <string_view>

#include "common/event_names.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class AnalyticsManager : public engine::Component {
public:
    static inline engine::Ref<AnalyticsManager> instance;

    // The ready flag is scene configuration; nothing changes it afterwards.
    explicit AnalyticsManager(bool isAnalyticsReady = false) : mIsAnalyticsReady(isAnalyticsReady) {}

    void Awake() override;
    void LogEvent(std::string_view eventName);
    bool IsReady() const { return mIsAnalyticsReady; }

    const char* TypeName() const override { return "AnalyticsManager"; }

private:
    bool mIsAnalyticsReady;
};
