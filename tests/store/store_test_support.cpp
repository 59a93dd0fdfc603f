// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/store/store_test_support.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace storetest {

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so this has to be a writable array.
    char pattern[] = "/tmp/quorvel-store-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) ADD_FAILURE() << "mkdtemp failed";
    // ADD_FAILURE lets the test carry on, so the path still needs a value when no directory was
    // made.
    path_ = made ? made : "/tmp/quorvel-store-unavailable";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports a failed removal there instead of throwing out of a
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string PrefsFilePath(const std::string& dir) { return dir + "/prefs.sqlite3"; }

RawDb::RawDb(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
    // Waits up to 2000 ms for a lock held by another connection before giving SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
}

// sqlite3_close refuses while statements are open, so any prepared through Handle() must be
// finalized first.
RawDb::~RawDb() { sqlite3_close(db_); }

// An SQL error only shows in the returned code and does not fail the test, so callers can expect
// one.
int RawDb::Exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    if (error) sqlite3_free(error);
    return rc;
}

std::vector<std::string> RawDb::Column(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        // A failed prepare leaves the statement null, so there is nothing to finalize.
        return out;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Taking the byte count keeps text with embedded zero bytes whole.
        out.push_back(text ? std::string(text, sqlite3_column_bytes(statement, 0)) : "NULL");
    }
    // The loop also ends on an error; rows read before it are still returned.
    if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return out;
}

std::string RawDb::TypeOf(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &statement,
                       nullptr);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string type = "absent";
    // A stored NULL gives "null" here, which keeps it distinct from "absent".
    if (sqlite3_step(statement) == SQLITE_ROW)
        type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return type;
}

bool FileExists(const std::string& path) {
    struct stat info{};
    // lstat does not follow links, so a dangling symlink counts as existing.
    return lstat(path.c_str(), &info) == 0;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long FileSize(const std::string& path) {
    struct stat info{};
    // An empty file gives 0, a failed stat -1.
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    // Directory iteration order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace storetest
