// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The XP store: the current XP total and the before-game value, both enciphered texts
// in the PrefsStore. Holds no XP in memory. Each new XpSystem becomes `instance`.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

class XpSystem : public engine::Component {
public:
    static inline engine::Ref<XpSystem> instance;

    std::string xpCountKey = "d352d81662a91e12303052525a75ed28";
    std::string xpBeforeGameKey = "1dbec49fc1592c1efd6ad94d27d20dc9";

    void Awake() override;

    // 0 when absent or unreadable (not Base64, wrong length or padding, foreign key).
    int32_t GetXp(const std::string& key) const;
    void SaveXp(const std::string& key, int32_t xpCount);
    void AddXpCount(int32_t addCount);
    void SaveXpBeforeGame();

    const char* TypeName() const override { return "XpSystem"; }
};
