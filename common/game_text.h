// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One text shown by two stacked labels (a dark one and a coloured one) for a shaded look.
#include <string>

#include "engine/core/component.h"
#include "engine/core/widgets.h"

class GameText : public engine::Component {
public:
    engine::TextLabel* blackText = nullptr;
    engine::TextLabel* coloredText = nullptr;

    void SetText(const std::string& text);

    const char* TypeName() const override { return "GameText"; }
};
