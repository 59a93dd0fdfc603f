// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An element path spelt from the names a builder gives its elements, joined with '/'
// when the program is compiled: a path constant cannot drift from the names it is
// made of.
//
//   inline constexpr char kPanel[] = "Panel";
//   inline constexpr char kOkButton[] = "OkButton";
//   inline constexpr std::string_view kPanelOk = kJoinedPath<kPanel, kOkButton>;  // "Panel/OkButton"
//
// The parts are names (char arrays, which a builder hands to CreateChild as they are)
// or paths made this way. The paths of numbered elements ("Seat0") are functions.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace scenepaths {

template <const auto&... Parts>
class JoinedPath {
    static constexpr std::size_t kLength = (std::string_view(Parts).size() + ...) + sizeof...(Parts);  // '/'s and the end

    static constexpr std::array<char, kLength> Build() {
        std::array<char, kLength> out{};
        std::size_t at = 0;
        for (std::string_view part : {std::string_view(Parts)...}) {
            if (at > 0) out[at++] = '/';
            for (char c : part) out[at++] = c;
        }
        return out;
    }
    static constexpr std::array<char, kLength> kChars = Build();

  public:
    // Ends with a zero byte, so data() is also a C string.
    static constexpr std::string_view kValue{kChars.data(), kLength - 1};
};

template <const auto&... Parts>
inline constexpr std::string_view kJoinedPath = JoinedPath<Parts...>::kValue;

// "Seat" and 2 give "Seat2": the name of the numbered element.
inline std::string Numbered(std::string_view name, int index) { return std::string(name) + std::to_string(index); }

// The path `parent` + "/" + `child`, for the parts only known when the program runs.
inline std::string Join(std::string_view parent, std::string_view child) {
    std::string path(parent);
    path += '/';
    path += child;
    return path;
}

}  // namespace scenepaths
