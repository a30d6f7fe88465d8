#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The statements a table is read and written with.
std::string selectAllSql(std::string_view table);
std::string upsertSql(std::string_view table);
std::string deleteKeySql(std::string_view table);
std::string deleteAllSql(std::string_view table);

// Prepares, without running, every statement above on each table that exists. A schema that
// uses what this build lacks (an unknown function, collation or module in a trigger, an index
// or a check) makes one fail here with SQLITE_ERROR: thrown as sqlite::Error.
void prepareEveryStatement(sqlite3* db);

}  // namespace platform::prefs_schema
