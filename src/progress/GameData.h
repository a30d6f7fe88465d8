#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "progress/DataRecords.h"

namespace progress {

// Typed keys of the second access path to the preference store.
enum class Prefs { Level = 0 };

const char* nameOf(Prefs key);

// Two small stores beside the progress properties: typed preference keys (SavaKeybox /
// GetKeybox) and JSON data files in the persistent data folder, one record per file, named
// <kind><number>.json (normal0.json).
class GameData {
  public:
    GameData() = delete;

    // Stores under the key's name and saves at once.
    static void SavaKeybox(Prefs prefs, int value);
    static void SavaKeybox(Prefs prefs, float value);
    static void SavaKeybox(Prefs prefs, const std::string& value);
    // The stored value when the key exists, else `a`; never creates the key.
    static int GetKeybox(Prefs prefs, int a);
    static float GetKeybox(Prefs prefs, float a);
    static std::string GetKeybox(Prefs prefs, const std::string& a);

    static std::filesystem::path PathOf(JsonName jsonName, int indx);
    static bool Exists(JsonName jsonName, int indx);

    // The record in the file, or none when there is no such file. A file that cannot be read
    // or is not a record of this type also gives none, with one log line naming the file.
    template <class T>
    static std::optional<T> LoadNormalData(JsonName jsonName, int indx);
    // Writes the record in readable form, creating or replacing the file. False, with a log
    // line, when the file cannot be written.
    template <class T>
    static bool SaveNormalData(const T& normal, JsonName jsonName, int indx);
};

template <>
std::optional<NormalData> GameData::LoadNormalData<NormalData>(JsonName, int);
template <>
std::optional<SpecialData> GameData::LoadNormalData<SpecialData>(JsonName, int);
template <>
bool GameData::SaveNormalData<NormalData>(const NormalData&, JsonName, int);
template <>
bool GameData::SaveNormalData<SpecialData>(const SpecialData&, JsonName, int);

}  // namespace progress
