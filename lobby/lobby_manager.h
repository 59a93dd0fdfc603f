#pragma once
// The lobby's entry: no banner in the lobby, the game button and the share button.
#include <string>

#include "engine/core/component.h"

class LobbyManager : public engine::Component {
public:
    static constexpr const char* kShareSubject = "Quorvel";
    static constexpr const char* kShareGreeting = "Let's play together!";
    // The store's listing address; the app identifier follows as its `id` parameter.
    std::string mStoreListingAddress = "https://play.google.com/store/apps/details";

    void Start() override;

    void OnGameButtonClick();
    void OnShareButtonClick();
    // The share sheet's text: the greeting, a line break and the listing link.
    std::string ShareText() const;

    const char* TypeName() const override { return "LobbyManager"; }

private:
    void Share();
};
