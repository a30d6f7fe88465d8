#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace platform::prefs_schema {

// Both tables: `(key TEXT PRIMARY KEY, value NOT NULL)`. The value column has no declared type,
// so SQLite keeps each value's own storage class.
inline constexpr const char* kGameTable = "prefs";
inline constexpr const char* kSettingsTable = "settings";

void createTables(sqlite3* db);

// What is wrong with a table that exists but has another shape, or nothing. A missing table is
// fine: it is created.
std::optional<std::string> findShapeProblem(sqlite3* db);

}  // namespace platform::prefs_schema
