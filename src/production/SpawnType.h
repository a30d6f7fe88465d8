#pragma once

#include <string_view>

namespace production {

// The two item kinds. One code names the raw fruit and the juice made from it; level files,
// tables and the staff use the numbers.
enum class SpawnType { tomato = 0, oriange = 1 };

inline constexpr int kSpawnTypeCount = 2;

// The member name, which is also the name of a ripe fruit of the kind.
constexpr std::string_view spawnTypeName(SpawnType type) {
    return type == SpawnType::tomato ? "tomato" : "oriange";
}

// The stage names of an item object: growing on a tree or inside a juicer, and ready juice.
inline constexpr std::string_view kWaitName = "wait";
inline constexpr std::string_view kFinishName = "finish";

}  // namespace production
