// Temporary in-memory store until the SQLite store lands.
#include <map>
#include <variant>

#include "engine/store/prefs_store.h"

namespace engine {
namespace {
// Keeps integers and texts in one map whose entries each hold a single kind at a time. A setter
// replaces the entry together with its kind, so a key set to 5 and then to a text reads through
// GetInt as the caller's default. Nothing outlives the object.
class TmpMemoryStore : public PrefsStore {
public:
    int32_t GetInt(std::string_view key, int32_t d) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return d;
        if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
        return d;
    }
    std::string GetString(std::string_view key, std::string_view d) const override {
        auto it = values_.find(std::string(key));
        if (it == values_.end()) return std::string(d);
        if (auto* v = std::get_if<std::string>(&it->second)) return *v;
        return std::string(d);
    }
    void SetInt(std::string_view key, int32_t v) override { values_[std::string(key)] = v; }
    void SetString(std::string_view key, std::string_view v) override { values_[std::string(key)] = std::string(v); }
    // True for a value of either kind, so a key can be present here while one of the getters still
    // returns its default.
    bool HasKey(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
    void DeleteKey(std::string_view key) override { values_.erase(std::string(key)); }
    bool Commit() override { return true; }
    bool IsMemoryOnly() const override { return true; }

private:
    std::map<std::string, std::variant<int32_t, std::string>> values_;
};
}  // namespace
std::unique_ptr<PrefsStore> MakeMemoryPrefsStore() { return std::make_unique<TmpMemoryStore>(); }
}  // namespace engine
