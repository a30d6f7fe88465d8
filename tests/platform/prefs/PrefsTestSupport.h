#pragma once

#include "support/TempFolder.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace prefs_test {

using testsupport::TempFolder;

// The save file the store keeps in `dir`.
inline std::filesystem::path prefsFile(const TempFolder& dir) {
    return dir.path() / "prefs.sqlite";
}

inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on its own connection, as another process (the sqlite3 tool) would, and gives every
// row with each column as text ("NULL" for a null).
inline std::vector<std::vector<std::string>> query(const std::filesystem::path& file,
                                                   const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    std::vector<std::vector<std::string>> rows;
    char* error = nullptr;
    auto collect = [](void* out, int n, char** values, char**) {
        auto& all = *static_cast<std::vector<std::vector<std::string>>*>(out);
        all.emplace_back();
        for (int i = 0; i < n; ++i) all.back().emplace_back(values[i] ? values[i] : "NULL");
        return 0;
    };
    const int rc = sqlite3_exec(db, sql.c_str(), collect, &rows, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + message);
    return rows;
}

}  // namespace prefs_test
