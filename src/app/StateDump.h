#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {
class Runtime;
}

namespace app {

// The game's state as one JSON object: `frame`, `time`, `timeScale`, `hapticTicks` (light
// ticks asked for since the start, played or switched off), `sounds` (sound name -> times
// asked for, played or switched off), `paused`, `prefs` (every key of the game's
// table), and `objects` in tree order with `path`, `active` (in the hierarchy), `position`,
// `localPosition`, `euler` (world, degrees), `localScale` and `components` (type plus
// field-table values). A non-empty `pathPrefix` keeps only the objects whose path starts with
// it.
nlohmann::json dumpState(platform::Runtime& rt, std::string_view pathPrefix = {});

// Every key of the game's table with its value.
nlohmann::json dumpPrefs(platform::Runtime& rt);

}  // namespace app
