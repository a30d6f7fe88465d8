// libFuzzer target: any bytes as the rows of a save, as a hand-edited or damaged prefs.sqlite
// holds them. Each row is a key the game reads (or any other) with a value of any storage class:
// integers to the ends of 64 bits, reals including the infinities, text that need not be
// UTF-8, blobs. The game then starts on that save and the bot plays 30 s of game time. A save the
// store refuses with its own error is fine; a crash, another exception, undefined behaviour
// (overflowing sums of saved numbers) or a leak is a find.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessFrontEnd.h"
#include "app/Session.h"
#include "platform/prefs/PrefsError.h"
#include "platform/prefs/PrefsSchema.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& gameKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {
            "Level",       "Coin",          "carLevel",         "carHasCost",
            "workerLevel", "workerHasCost", "waiterLevel",      "waiterHasCost",
            "shoeLevel",   "shoeHasCost",   "nextLevelHasCost", "firstCoin",
            "newGuide"};
        for (int i = 0; i < 6; ++i) {  // one slot past the last, too
            k.push_back("table" + std::to_string(i));
            k.push_back("tableHasCost" + std::to_string(i));
        }
        for (int i = 0; i < 3; ++i) {
            k.push_back("buildLevel" + std::to_string(i));
            k.push_back("buildHasCost" + std::to_string(i));
        }
        return k;
    }();
    return keys;
}

const std::vector<std::string> kSettingKeys = {"haptics", "sound", "music"};

const std::string& pick(FuzzedDataProvider& in, const std::vector<std::string>& keys) {
    return keys[in.ConsumeIntegralInRange<std::size_t>(0, keys.size() - 1)];
}

// One scratch data folder for the whole run, removed when the fuzzer ends normally.
const fs::path& folder() {
    static const struct Folder {
        fs::path path;
        Folder() {
            std::string pattern =
                (fs::temp_directory_path() / "pulpstand-fuzz-save-XXXXXX").string();
            if (!::mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    } dir;
    return dir.path;
}

// Mostly the ends of the ranges that sums overflow at.
std::int64_t integer(FuzzedDataProvider& in) {
    constexpr std::int64_t kInt = std::numeric_limits<int>::max();
    // The ends of int twice over: they are what a sum of saved numbers overflows with.
    const std::int64_t special[] = {kInt,
                                    -kInt - 1,
                                    kInt,
                                    -kInt - 1,
                                    kInt - 1,
                                    -kInt,
                                    0,
                                    1,
                                    -1,
                                    2,
                                    1'000'000,
                                    kInt + 1,
                                    -kInt - 2,
                                    std::numeric_limits<std::int64_t>::max(),
                                    std::numeric_limits<std::int64_t>::min()};
    if (in.ConsumeIntegralInRange(0, 3) > 0) return in.PickValueInArray(special);
    return in.ConsumeIntegral<std::int64_t>();
}

double real(FuzzedDataProvider& in) {
    const double special[] = {std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              1e300,
                              -1e300,
                              2147483648.0,
                              -2147483649.0,
                              0.5,
                              -0.0};
    if (in.ConsumeBool()) return in.PickValueInArray(special);
    return in.ConsumeFloatingPoint<double>();
}

// A value of any storage class, integers most often: they are what the game reads.
void bindValue(sqlite3_stmt* stmt, FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 5)) {
        case 3:
            sqlite3_bind_double(stmt, 2, real(in));
            break;
        case 4: {
            const std::string text = in.ConsumeRandomLengthString(32);
            sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        case 5: {
            const std::vector<std::uint8_t> blob =
                in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange<std::size_t>(0, 16));
            sqlite3_bind_blob(stmt, 2, blob.data(), static_cast<int>(blob.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_int64(stmt, 2, integer(in));
    }
}

void insertRow(sqlite3* db, const char* table, const std::string& key, FuzzedDataProvider& in) {
    const std::string sql =
        std::string("INSERT OR REPLACE INTO ") + table + "(key, value) VALUES(?1, ?2)";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) std::abort();
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bindValue(stmt, in);
    // A NaN binds as NULL, which the NOT NULL column refuses: that row is simply not there.
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
}

void writeSave(const fs::path& file, FuzzedDataProvider& in) {
    using platform::prefs_schema::kGameTable;
    using platform::prefs_schema::kSettingsTable;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    platform::prefs_schema::createTables(db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // Half the saves have every key: with the purchases in it the whole level is open, so the
    // stations, staff and orders that size themselves by saved numbers all run. Half of those
    // hold one value in every key, as a hand edit that sets them all would.
    if (in.ConsumeBool()) {
        const bool same = in.ConsumeBool();
        const std::vector<std::uint8_t> value = in.ConsumeBytes<std::uint8_t>(16);
        for (const std::string& key : gameKeys()) {
            if (!same) {
                insertRow(db, kGameTable, key, in);
                continue;
            }
            FuzzedDataProvider again(value.data(), value.size());
            insertRow(db, kGameTable, key, again);
        }
    }
    const int rows = in.ConsumeIntegralInRange(0, 48);
    for (int i = 0; i < rows && in.remaining_bytes() > 0; ++i) {
        const bool setting = in.ConsumeIntegralInRange(0, 7) == 0;
        // Now and then a key the game never reads.
        const std::string key = in.ConsumeIntegralInRange(0, 5) == 0
                                    ? in.ConsumeRandomLengthString(24)
                                    : pick(in, setting ? kSettingKeys : gameKeys());
        insertRow(db, setting ? kSettingsTable : kGameTable, key, in);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const fs::path& dir = folder();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    writeSave(dir / "prefs.sqlite", in);

    app::Options o;
    o.headless = true;
    o.autoplay = true;
    o.fps = 10;
    o.dataDir = dir.string();
    o.seed = in.ConsumeIntegral<std::uint32_t>();
    try {
        app::Session session(o, std::make_unique<app::HeadlessFrontEnd>(o.fps));
        session.runtime().log.setEchoToStderr(false);
        // Long enough for the zones to price what the save says is paid, the juicers and the
        // hand to size themselves by the saved levels, and customers to order by the level.
        for (int frame = 0; frame < 300; ++frame) session.step();
        session.finish();
    } catch (const platform::PrefsError&) {
    }
    return 0;
}
