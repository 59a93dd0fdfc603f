// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A hashed map keyed by text that is searched with a string_view, without building a
// string for the lookup (the preferences' values by key, the atlas's pictures by name).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct TextKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

template <typename T>
using TextKeyMap = std::unordered_map<std::string, T, TextKeyHash, std::equal_to<>>;

}  // namespace engine
