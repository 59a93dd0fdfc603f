// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the store tests: a temporary directory that cleans up after itself,
// and direct SQLite access to look at (or tamper with) the file behind a store.
#include <sqlite3.h>

#include <string>
#include <vector>

namespace storetest {

// A fresh directory under /tmp, removed with everything in it when done.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }
    std::string Sub(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The file a store in `dir` keeps its values in.
std::string PrefsFilePath(const std::string& dir);

// A direct connection to a database file; fails the current test on any SQLite error.
class RawDb {
public:
    explicit RawDb(const std::string& path);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Runs fixed test SQL; returns SQLite's result code.
    int Exec(const std::string& sql);
    // The first column of every row of a query, as text ("NULL" for a NULL).
    std::vector<std::string> Column(const std::string& sql);
    // typeof(value) of the row under `key`, or "absent".
    std::string TypeOf(const std::string& key);
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

bool FileExists(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
long FileSize(const std::string& path);
// Names in `dir` that start with `prefix`, sorted.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix);

}  // namespace storetest
