// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/store/prefs_store.h"
#include "engine/store/prefs_values.h"

namespace engine {
namespace {

// Keeps preferences in a PrefsValues table for the life of the object and writes nothing to disk.
// Reads, writes and deletes go straight to that table, while the save-related methods report that
// values are not kept and why.
class MemoryPrefsStore final : public PrefsStore {
public:
    explicit MemoryPrefsStore(std::string fallbackReason) : fallbackReason_(std::move(fallbackReason)) {}

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        return values_.GetInt(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return values_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override { values_.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        values_.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return values_.Has(key); }
    void DeleteKey(std::string_view key) override { values_.Erase(key); }
    // Nothing to make durable, so there is nothing that can fail.
    bool Commit() override { return true; }
    bool IsMemoryOnly() const override { return true; }
    // Set once at construction, so a Commit that returns true does not clear it.
    std::string SaveProblem() const override { return fallbackReason_; }

private:
    PrefsValues values_;
    std::string fallbackReason_;
};

}  // namespace

// The class is local to this file, so callers get it only through this factory, as a PrefsStore.
std::unique_ptr<PrefsStore> MakeMemoryPrefsStore(std::string fallbackReason) {
    return std::make_unique<MemoryPrefsStore>(std::move(fallbackReason));
}

}  // namespace engine
