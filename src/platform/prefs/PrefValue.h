#pragma once

#include <string>
#include <variant>

namespace platform {

// A preference value as the game sees it; stored as INTEGER, REAL or TEXT.
using PrefValue = std::variant<int, float, std::string>;

}  // namespace platform
