/*
 * Keeps two kinds of player data: single values in the preferences store, and whole records as
 * numbered JSON files in the persistent data folder. The public record functions forward to the
 * load and save templates, which convert through the read, fromJson and toJson overloads. Anything
 * wrong in a file's content is thrown as an exception and caught in load, which logs it and
 * returns nothing. As a missing file also gives nothing, Exists is what tells the two cases apart.
 */
#include "progress/GameData.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/Runtime.h"
#include "platform/services/Files.h"
#include "platform/services/JsonNumbers.h"
#include "shared/PrefKeys.h"

namespace progress {
namespace {

using ordered_json = nlohmann::ordered_json;

// Being noreturn, it lets intIn end without a return value. load catches the exception and logs
// its text, so the field's name reaches the log.
[[noreturn]] void unreadable(const char* name, const char* expected) {
    throw std::runtime_error(std::string(name) + ": expected " + expected);
}

int intIn(const ordered_json& v, const char* name) {
    if (const auto i = platform::intOf(v)) return *i;
    unreadable(name, "an integer within the int range");
}

// Fields missing from a file keep their defaults; a field of the wrong type, or a number its
// field cannot hold (a fraction for an integer, one beyond the range), makes the whole file
// unreadable.
void read(const ordered_json& j, const char* name, int& out) {
    if (j.contains(name)) out = intIn(j.at(name), name);
}

void read(const ordered_json& j, const char* name, float& out) {
    if (!j.contains(name)) return;
    const auto f = platform::floatOf(j.at(name));
    if (!f) unreadable(name, "a number within the float range");
    out = *f;
}

void read(const ordered_json& j, const char* name, std::vector<int>& out) {
    if (!j.contains(name)) return;
    const ordered_json& a = j.at(name);
    if (!a.is_array()) unreadable(name, "an array of integers");
    // Collected aside and moved over at the end, so an element that throws leaves out unchanged.
    std::vector<int> values;
    for (const ordered_json& v : a) values.push_back(intIn(v, name));
    out = std::move(values);
}

void read(const ordered_json& j, const char* name, std::string& out) {
    // For a value that is not a string, get throws an exception derived from std::exception, which
    // load handles like the errors thrown here.
    if (j.contains(name)) out = j.at(name).get<std::string>();
}

void fromJson(const ordered_json& j, NormalData& d) {
    read(j, "text1", d.text1);
    read(j, "text2", d.text2);
    read(j, "st", d.st);
}

void fromJson(const ordered_json& j, SpecialData& d) {
    read(j, "text1", d.text1);
    read(j, "text2", d.text2);
    read(j, "st", d.st);
    read(j, "fd", d.fd);
}

ordered_json toJson(const NormalData& d) {
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // fields in the file.
    ordered_json j = ordered_json::object();
    j["text1"] = d.text1;
    j["text2"] = d.text2;
    j["st"] = d.st;
    return j;
}

ordered_json toJson(const SpecialData& d) {
    ordered_json j = ordered_json::object();
    j["text1"] = d.text1;
    j["text2"] = d.text2;
    j["st"] = d.st;
    // The float is widened to double, so 0.1f is written as 0.10000000149011612; narrowing that
    // gives the same float back.
    j["fd"] = d.fd;
    return j;
}

// A regular file of no bytes: what a write cut short by an older build left (it truncated,
// then failed). The game never writes one, so it holds nothing to keep: it counts as missing.
bool cutShort(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status looks at a link itself, so a link is not a regular file here and its target's
    // size is not asked for. If file_size fails it returns the largest value, not 0, so the file
    // does not count as cut short.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    return std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, ec) == 0 &&
           !ec;
}

template <class T>
std::optional<T> load(JsonName kind, int indx) {
    // With an empty folder PathOf would give a bare file name, which resolves against the working
    // folder.
    if (platform::rt().paths.persistentDataPath.empty()) return std::nullopt;
    const std::filesystem::path path = GameData::PathOf(kind, indx);
    std::error_code ec;
    // The link itself is examined, so a dangling one counts as existing and goes on to the error
    // below instead of passing for a missing file.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (cutShort(path)) {
        platform::rt().log.info("data file " + path.string() +
                                " is empty (a write was cut short); it counts as missing");
        return std::nullopt;
    }
    try {
        // A link planted in the data folder is never followed, to read or to write.
        if (std::filesystem::is_symlink(status))
            throw std::runtime_error("it is a link, which the game does not follow");
        std::string why;
        const std::optional<std::string> text = platform::readRegularFile(path, why);
        if (!text) throw std::runtime_error(why);
        const ordered_json j = ordered_json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("expected a JSON object");
        // Starts with the record's defaults, and fromJson overwrites just the fields the file has.
        // If it throws halfway, the partly filled record is dropped.
        T record;
        fromJson(j, record);
        return record;
    } catch (const std::exception& e) {
        platform::rt().log.error("data file " + path.string() +
                                 " is unreadable, left as it is: " + e.what());
        return std::nullopt;
    }
}

template <class T>
bool save(const T& record, JsonName kind, int indx) {
    // Without a player's folder (an in-memory test runtime) nothing lands in the working folder.
    if (platform::rt().paths.persistentDataPath.empty()) {
        platform::rt().log.error("no persistent data folder: data file not written");
        return false;
    }
    const std::filesystem::path path = GameData::PathOf(kind, indx);
    std::error_code ec;
    // The error code keeps this call from throwing. Its value is not looked at: success is decided
    // by replaceFile, which also supplies the reason for the log.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string why;
    if (!platform::replaceFile(path, toJson(record).dump(4) + "\n", why)) {
        platform::rt().log.error("cannot write the data file " + path.string() + ": " + why);
        return false;
    }
    return true;
}

}  // namespace

const char* nameOf(JsonName kind) {
    switch (kind) {
        case JsonName::normal:
            return "normal";
        case JsonName::special:
            return "special";
    }
    // Reached only by a value that is none of the enumerators, for example one cast from an
    // integer.
    return "unknown";
}

const char* nameOf(Prefs key) {
    switch (key) {
        case Prefs::Level:
            return shared::keys::Level.key();
    }
    return "unknown";
}

// Each overload saves the store right after setting the value, so several calls in a row mean
// several saves.
void GameData::SavaKeybox(Prefs prefs, int value) {
    platform::rt().prefs().setInt(nameOf(prefs), value);
    platform::rt().prefs().save();
}

void GameData::SavaKeybox(Prefs prefs, float value) {
    platform::rt().prefs().setFloat(nameOf(prefs), value);
    platform::rt().prefs().save();
}

void GameData::SavaKeybox(Prefs prefs, const std::string& value) {
    platform::rt().prefs().setString(nameOf(prefs), value);
    platform::rt().prefs().save();
}

// An absent key returns the caller's default a. The key is the same string SavaKeybox writes
// under, as both go through nameOf.
int GameData::GetKeybox(Prefs prefs, int a) {
    const auto& store = platform::rt().prefs();
    return store.hasKey(nameOf(prefs)) ? store.getInt(nameOf(prefs), a) : a;
}

float GameData::GetKeybox(Prefs prefs, float a) {
    const auto& store = platform::rt().prefs();
    return store.hasKey(nameOf(prefs)) ? store.getFloat(nameOf(prefs), a) : a;
}

std::string GameData::GetKeybox(Prefs prefs, const std::string& a) {
    const auto& store = platform::rt().prefs();
    return store.hasKey(nameOf(prefs)) ? store.getString(nameOf(prefs), a) : a;
}

std::filesystem::path GameData::PathOf(JsonName jsonName, int indx) {
    // Kind normal with index 2 gives normal2.json. The index is not checked, so -1 gives
    // normal-1.json.
    return platform::rt().paths.persistentDataPath /
           (std::string(nameOf(jsonName)) + std::to_string(indx) + ".json");
}

// True also for a file that load cannot read, so a caller can avoid writing over it. An empty
// regular file gives false, in line with load, which treats it as missing.
bool GameData::Exists(JsonName jsonName, int indx) {
    if (platform::rt().paths.persistentDataPath.empty()) return false;
    std::error_code ec;
    const std::filesystem::path path = PathOf(jsonName, indx);
    // A link counts, dangling or not: it is left as it is.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) && !cutShort(path);
}

// load is visible only inside this source file, so the public template is specialized here for
// each record type it supports; a further record type needs its own pair of specializations along
// with fromJson and toJson.
template <>
std::optional<NormalData> GameData::LoadNormalData<NormalData>(JsonName jsonName, int indx) {
    return load<NormalData>(jsonName, indx);
}

// The record type and jsonName are chosen separately. Reading a normal file as SpecialData works,
// and fd keeps its default because the file has no such field.
template <>
std::optional<SpecialData> GameData::LoadNormalData<SpecialData>(JsonName jsonName, int indx) {
    return load<SpecialData>(jsonName, indx);
}

template <>
bool GameData::SaveNormalData<NormalData>(const NormalData& normal, JsonName jsonName, int indx) {
    return save(normal, jsonName, indx);
}

// The whole file is replaced by the fields of the given type, so saving a NormalData over a
// special file would drop its fd.
template <>
bool GameData::SaveNormalData<SpecialData>(const SpecialData& normal, JsonName jsonName, int indx) {
    return save(normal, jsonName, indx);
}

}  // namespace progress
