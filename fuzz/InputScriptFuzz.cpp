// libFuzzer target: any bytes as an input file (--input). Parsing either gives events or throws
// an InputScriptError, and every replayed position lands on the screen.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptedEvent> events;
    try {
        events = app::parseInputScript(text, "fuzz.txt");
    } catch (const app::InputScriptError&) {
        return 0;
    }
    std::vector<double> times;
    for (const app::ScriptedEvent& e : events) {
        if (!std::isfinite(e.time) || e.time < 0 || (!times.empty() && e.time < times.back()))
            __builtin_trap();
        times.push_back(e.time);
    }
    const platform::Screen screen{540, 960};
    app::InputReplay replay(std::move(events));
    platform::Input input;
    // A frame at each event's time: every position the game would see stays on the screen.
    for (const double t : times) {
        replay.queueDue(t, screen, input);
        input.latch();
        const glm::vec2 p = input.pointerPosition();
        if (!(p.x >= 0 && p.x <= 540 && p.y >= 0 && p.y <= 960)) __builtin_trap();
    }
    if (!replay.finished()) __builtin_trap();
    return 0;
}
