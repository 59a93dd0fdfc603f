// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PrefsStore: the persistent key-value store of integers and texts by text key.
//
// Reads are served from memory; writes are kept in memory at once and made durable
// by Commit(), which the frame loop calls at the end of every frame (and on quit),
// all of one frame's writes in one transaction. A value stored as a text and read
// as an integer (or the reverse) reads as the default.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    virtual int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Makes every write since the last commit durable. Returns false on failure
    // (the writes stay pending and are tried again at the next commit).
    virtual bool Commit() = 0;
    // True when the store keeps its values in memory only (no writable data file).
    virtual bool IsMemoryOnly() const = 0;
    // Why progress is not being kept, in a few words (the last commit failed, or the
    // store had to fall back to memory); empty while everything written is safe.
    virtual std::string SaveProblem() const { return {}; }
};

// A store that lives only in memory: for tests and runs that want nothing kept
// (no `fallbackReason`), and as the fallback when nothing can be written, whose
// SaveProblem() is then `fallbackReason`.
std::unique_ptr<PrefsStore> MakeMemoryPrefsStore(std::string fallbackReason = {});

// The SQLite-backed store in `directory` (created with its missing parents when
// missing). A damaged file is moved aside and replaced by a fresh one that keeps
// every row still readable; an unusable directory or file gives a memory-only
// store. Both write an error line; neither fails. Takes no lock: the app holds its
// data directory with DirectoryLock (data_store.h opens both).
std::unique_ptr<PrefsStore> OpenPrefsStore(const std::string& directory);

// The data directory: `override` when given, else $QUORVEL_DATA_DIR, else
// $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel (data_directory.h).
std::string DefaultDataDirectory(const std::string& override = {});

}  // namespace engine
