// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/xp_system.h"

#include <charconv>
#include <exception>

#include "common/string_cipher.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

// Keeps XP as enciphered decimal text in the engine's store, deciphering and parsing it on every
// read. Adding and the before-game copy both go through GetXp and SaveXp, so an unreadable total
// counts as 0 there too.
void XpSystem::Awake() { instance = this; }

int32_t XpSystem::GetXp(const std::string& key) const {
    std::string stored = GetEngine().Prefs().GetString(key, "");
    if (stored.empty()) return 0;
    std::string clear;
    try {
        clear = StringCipher::Decrypt(stored);
    } catch (const std::exception&) {
        // Damaged or foreign entries read as 0; the next AddXpCount overwrites them.
        return 0;
    }
    int32_t value = 0;
    const char* end = clear.data() + clear.size();
    auto res = std::from_chars(clear.data(), end, value);
    // The whole text must be a number: "12x" reads as 0, and so does a value too large for
    // int32_t.
    if (res.ec != std::errc() || res.ptr != end) return 0;
    return value;
}

void XpSystem::SaveXp(const std::string& key, int32_t xpCount) {
    GetEngine().Prefs().SetString(key, StringCipher::Encrypt(std::to_string(xpCount)));
}

void XpSystem::AddXpCount(int32_t addCount) {
    engine::Log::Line("__AddXpCount: addCount = ", addCount);
    // Unsigned addition wraps where signed overflow would be undefined: 2147483647 + 1 is saved as
    // -2147483648.
    auto sum = static_cast<uint32_t>(GetXp(xpCountKey)) + static_cast<uint32_t>(addCount);
    SaveXp(xpCountKey, static_cast<int32_t>(sum));
}

void XpSystem::SaveXpBeforeGame() { SaveXp(xpBeforeGameKey, GetXp(xpCountKey)); }
