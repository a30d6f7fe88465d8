#pragma once

#include "shared/StoredInt.h"

// Every key the game keeps in the preference store, with the value a first read stores. The
// game's own properties name these same objects (M_Level::Level is keys::Level, M_Coin::Coin
// is keys::Coin, LevelProcess::carLevel is keys::carLevel, ...), so a key is spelt once. Code
// below the shell reads the level number here. The names are the saved data's: never rename
// one, or every save loses it.
namespace shared::keys {

inline constexpr StoredInt Level{"Level", 1, kCountRange};
inline constexpr StoredInt Coin{"Coin", 0, kAmountRange};

// Lists: one key per slot, the prefix followed by the slot number ("table3"); every slot
// starts at 0. LevelProcessProgress holds the slot counts and the shared scratch list.
inline constexpr const char* table = "table";
inline constexpr const char* tableHasCost = "tableHasCost";
inline constexpr const char* buildLevel = "buildLevel";
inline constexpr const char* buildHasCost = "buildHasCost";

inline constexpr StoredInt carLevel{"carLevel", 0, kCountRange};
inline constexpr StoredInt carHasCost{"carHasCost", 0, kAmountRange};
inline constexpr StoredInt workerLevel{"workerLevel", 0, kCountRange};
inline constexpr StoredInt workerHasCost{"workerHasCost", 0, kAmountRange};
inline constexpr StoredInt waiterLevel{"waiterLevel", 0, kCountRange};
inline constexpr StoredInt waiterHasCost{"waiterHasCost", 0, kAmountRange};
// Survives the level change, with "Level".
inline constexpr StoredInt shoeLevel{"shoeLevel", 0, kCountRange};
inline constexpr StoredInt shoeHasCost{"shoeHasCost", 0, kAmountRange};
inline constexpr StoredInt nextLevelHasCost{"nextLevelHasCost", 0, kAmountRange};
inline constexpr StoredInt firstCoin{"firstCoin", 0, kCountRange};
inline constexpr StoredInt newGuide{"newGuide", 0, kCountRange};

// The end screen's figures for the level being played: the coins earned on it and the whole
// seconds played on it (paused time and the end screen not counted). Kept with the progress,
// so the level change wipes them and a restart keeps them.
inline constexpr StoredInt levelEarned{"levelEarned", 0, kAmountRange};
inline constexpr StoredInt levelSeconds{"levelSeconds", 0, kAmountRange};

}  // namespace shared::keys
