// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/log.h"

#include <algorithm>

namespace engine {

// Searches and filters the lines a memory sink has kept, and holds two helpers for building a
// line's text. Contains and Count match a whole text, not a part of it, at either level.
bool MemoryLogSink::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.text == text; });
}

size_t MemoryLogSink::Count(std::string_view text) const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(),
                                             [&](const Entry& e) { return e.text == text; }));
}

std::vector<std::string> MemoryLogSink::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == LogLevel::Line) out.push_back(e.text);
    return out;
}

std::vector<std::string> MemoryLogSink::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

namespace logtext {
void AppendFloat(std::string& out, double v) {
    char buf[32];
    // The shortest form of a double takes at most 24 characters, so the buffer has room.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}
}  // namespace logtext

std::string& Log::Buffer() {
    // One string serves every line, so a sink must copy a text it wants to keep.
    static std::string buffer;
    return buffer;
}

}  // namespace engine
