// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagnostic log: one stream of lines with two levels (line, error line).
//
// Texts are built only when a sink is attached, so a headless run without a sink
// pays almost nothing for the game's many diagnostic lines. Values are joined as
// the game's lines expect: integers and floats in plain decimal (shortest form
// that reads back), bools as "True"/"False", anything with a ToString() member or
// a free ToText() overload by that text.
#include <charconv>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class LogLevel { Line, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
    // Hands on what was written so far; called at the end of every frame.
    virtual void Flush() {}
};

// Keeps every line in memory; tests read them back.
class MemoryLogSink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view text) override {
        entries.push_back({level, std::string(text)});
    }
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    std::vector<std::string> Lines() const;
    std::vector<std::string> Errors() const;
    void Clear() { entries.clear(); }
    std::vector<Entry> entries;
};

namespace logtext {
inline void Append(std::string& out, std::string_view s) { out.append(s); }
inline void Append(std::string& out, const char* s) { out.append(s ? s : ""); }
inline void Append(std::string& out, const std::string& s) { out.append(s); }
inline void Append(std::string& out, bool b) { out.append(b ? "True" : "False"); }
inline void Append(std::string& out, char c) { out.push_back(c); }
template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
void Append(std::string& out, T v) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
}
void AppendFloat(std::string& out, double v);
template <typename T>
    requires std::is_floating_point_v<T>
void Append(std::string& out, T v) { AppendFloat(out, static_cast<double>(v)); }
template <typename T>
    requires std::is_enum_v<T> && requires(T t) { ToText(t); }
void Append(std::string& out, T v) { Append(out, ToText(v)); }
template <typename T>
    requires requires(const T& t) { { t.ToString() } -> std::convertible_to<std::string>; }
void Append(std::string& out, const T& v) { out.append(v.ToString()); }
template <typename T>
    requires(requires(const T& t) { { t->ToString() } -> std::convertible_to<std::string>; } &&
             !requires(const T& t) { { t.ToString() } -> std::convertible_to<std::string>; })
void Append(std::string& out, const T& v) { out.append(v ? v->ToString() : std::string("Null")); }
}  // namespace logtext

class Log {
public:
    // The sink in use; none means lines are dropped without being formatted.
    static void SetSink(LogSink* sink) { sink_ = sink; }
    static LogSink* Sink() { return sink_; }
    static bool Enabled() { return sink_ != nullptr; }
    static void Flush() {
        if (sink_) sink_->Flush();
    }

    template <typename... Parts>
    static void Line(const Parts&... parts) { Write(LogLevel::Line, parts...); }
    template <typename... Parts>
    static void Error(const Parts&... parts) { Write(LogLevel::Error, parts...); }

    template <typename... Parts>
    static std::string Join(const Parts&... parts) {
        std::string out;
        (logtext::Append(out, parts), ...);
        return out;
    }

private:
    template <typename... Parts>
    static void Write(LogLevel level, const Parts&... parts) {
        if (!sink_) return;
        std::string& buf = Buffer();
        buf.clear();
        (logtext::Append(buf, parts), ...);
        sink_->Write(level, buf);
    }
    static std::string& Buffer();
    static inline LogSink* sink_ = nullptr;
};

// Attaches a sink for the lifetime of this object, restoring the previous one after.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink* sink) : previous_(Log::Sink()) { Log::SetSink(sink); }
    ~ScopedLogSink() { Log::SetSink(previous_); }
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* previous_;
};

// The app's log file is FileLogSink (file_log_sink.h).

}  // namespace engine
