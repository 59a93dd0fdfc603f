// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PrefsValues: the in-memory table behind every PrefsStore, and the change list
// that a file-backed store keeps until its next commit.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/text_key_map.h"

namespace engine {

using PrefsValue = std::variant<int32_t, std::string>;

// Sets `map[key] = value`, building the key string only when the key is new.
template <typename T, typename V>
void AssignByKey(TextKeyMap<T>& map, std::string_view key, V&& value) {
    auto it = map.find(key);
    if (it != map.end())
        it->second = std::forward<V>(value);
    else
        map.emplace(std::string(key), std::forward<V>(value));
}

class PrefsValues {
public:
    // A value of the other kind reads as the default, as an absent one does.
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }

    void SetInt(std::string_view key, int32_t value) { AssignByKey(values_, key, value); }
    void SetString(std::string_view key, std::string_view value);
    void Erase(std::string_view key);
    size_t Size() const { return values_.size(); }

private:
    TextKeyMap<PrefsValue> values_;
};

// What a commit must write for each key changed since the last one: the newest
// value, or nothing for a deleted key. Later writes to a key replace earlier ones,
// so a commit that fails and is retried still writes each key's latest state.
using PendingPrefsChanges = TextKeyMap<std::optional<PrefsValue>>;

}  // namespace engine
