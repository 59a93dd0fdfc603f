// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/prefs_values.h"

namespace engine {

// Looks up and changes the in-memory values, each an integer or a text under its key. Lookups take
// the key as a view, and a key string is built only when an entry is added. The getters return
// copies, so later writes do not affect what a caller holds.
int32_t PrefsValues::GetInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

std::string PrefsValues::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

void PrefsValues::SetString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (std::string* text = std::get_if<std::string>(&it->second)) {
        text->assign(value);  // reuses the buffer when a text is rewritten every frame
    } else {
        // The entry held an integer, so there is no text buffer to reuse and the assignment
        // switches its kind.
        it->second = std::string(value);
    }
}

void PrefsValues::Erase(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

}  // namespace engine
