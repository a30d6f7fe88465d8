#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Runtime;
}

namespace app {

// The game's state as one JSON object: `frame`, `time`, `prefs` (every key of the game's
// table), and `objects` in tree order with `path`, `active` (in the hierarchy), `position`,
// `localPosition`, `euler` (world, degrees) and `components` (type plus field-table values).
nlohmann::json dumpState(platform::Runtime& rt);

}  // namespace app
