/*
 * Loads two records on awake and, where a file is absent, fills the record with sample values and
 * saves it.
 */
#include "progress/ForTest.h"

#include "progress/GameData.h"

namespace progress {

void ForTest::awake() {
    // An empty result means either no file or an unreadable one, so Exists decides; in the
    // unreadable case normalData keeps its defaults.
    if (auto loaded = GameData::LoadNormalData<NormalData>(JsonName::normal, 0)) {
        normalData = *loaded;
    } else if (!GameData::Exists(JsonName::normal, 0)) {
        normalData = NormalData{{1}, 5, "mmm"};
        GameData::SaveNormalData(normalData, JsonName::normal, 0);
    }

    if (auto loaded = GameData::LoadNormalData<SpecialData>(JsonName::special, 0)) {
        specialData = *loaded;
    } else if (!GameData::Exists(JsonName::special, 0)) {
        specialData = SpecialData{};
        specialData.text2 = 12;
        specialData.text1.assign(12, 0);
        specialData.st = "sssss";
        GameData::SaveNormalData(specialData, JsonName::special, 0);
    }
}

}  // namespace progress
