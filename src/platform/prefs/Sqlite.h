#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

// A failed SQLite call: the result code (extended) and SQLite's own message.
class Error : public std::runtime_error {
  public:
    Error(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    int code() const { return code_; }
    int primaryCode() const { return code_ & 0xff; }

  private:
    int code_;
};

struct CloseDb {
    void operator()(sqlite3* db) const;
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* stmt) const;
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opens (creating if needed) a database read-write; ":memory:" gives a private in-memory one.
Db open(const std::string& path);
void exec(sqlite3* db, const char* sql);
Statement prepare(sqlite3* db, std::string_view sql);
// Runs a statement that returns no rows, then resets it and clears its bindings, also on error.
void run(sqlite3_stmt* stmt);
// Throws Error for a step result that is neither a row nor done.
bool stepRow(sqlite3_stmt* stmt);
// The first column of the first row of a one-value query, as text ("" when there is no row).
std::string queryText(sqlite3* db, const char* sql);

}  // namespace platform::sqlite
