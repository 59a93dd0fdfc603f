// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lobby's entry: no banner in the lobby, the game button and the share button.
#include <string>

#include "engine/core/component.h"
#include "engine/core/text_catalog.h"

class LobbyManager : public engine::Component {
public:
    static constexpr const char* kShareSubject = "Quorvel";
    static constexpr const char* kShareGreeting = engine::TrKey("Let's play together!");
    // The shared link: a setting of the build (the project's page by default).
    std::string mShareLink = QUORVEL_SHARE_LINK;

    void Start() override;

    void OnGameButtonClick();
    void OnShareButtonClick();
    // The share sheet's text: the greeting, a line break and the shared link.
    std::string ShareText() const;

    const char* TypeName() const override { return "LobbyManager"; }

private:
    void Share();
};
