#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefValue.h"
#include "platform/prefs/Sqlite.h"

namespace platform {

// One key/value table of the prefs file, mirrored in memory, plus the changes not committed
// yet. The mirror always shows the state after those changes, so reads need no SQL.
class PrefsTable {
  public:
    // Only a value the game can hold; empty for one it cannot (a blob, a 64-bit integer).
    struct Cell {
        std::optional<PrefValue> value;
    };
    using Cells = std::map<std::string, Cell, std::less<>>;

    PrefsTable() = default;
    // Loads every row of the table and prepares the statements that write it.
    PrefsTable(sqlite3* db, std::string_view table);

    const Cell* find(std::string_view key) const;
    const Cells& cells() const { return cells_; }

    void set(std::string_view key, PrefValue value);
    void erase(std::string_view key);
    void clear();

    bool dirty() const { return clearPending_ || !pending_.empty(); }
    // Writes the pending changes inside the caller's open transaction; throws sqlite::Error.
    void flush();
    // After the transaction committed.
    void markClean();
    // Points the table at the same table of another file, with everything it holds pending:
    // the next flush writes the whole table there (values the game cannot hold excepted).
    void rewriteTo(sqlite3* db, std::string_view table);

  private:
    void prepareWrites(sqlite3* db, std::string_view table);

    Cells cells_;
    // Empty value: delete the key. Applied after the clear, if one is pending.
    std::map<std::string, std::optional<PrefValue>, std::less<>> pending_;
    bool clearPending_ = false;
    sqlite::Statement upsert_;
    sqlite::Statement delete_;
    sqlite::Statement clear_;
};

}  // namespace platform
