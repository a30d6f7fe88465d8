/*
 * Turns an input file into timed events and feeds them to the game as its clock advances.
 * readInputScript loads the text and parseInputScript checks it line by line, throwing at the
 * first bad one, then sorts by time. InputReplay walks that sorted list with an index that only
 * moves forward, so queueDue has to be called with frame starts that do not go back.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/common.hpp>

#include "app/ParseNumber.h"

namespace app {
namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

}  // namespace

std::vector<ScriptedEvent> parseInputScript(const std::string& text, const std::string& file) {
    std::vector<ScriptedEvent> events;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Cuts a comment anywhere in the line, even inside a word. A line left empty is skipped
        // but still counted, so error messages keep the file's own numbering.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const auto w = words(line);
        if (w.empty()) continue;
        // Always throws, so the checks below need no return and the code after them can rely on
        // the words being there.
        auto fail = [&](const std::string& what) {
            throw InputScriptError(file + ":" + std::to_string(lineNo) + ": " + what);
        };
        ScriptedEvent e;
        if (!parseFiniteDouble(w[0], e.time) || e.time < 0) fail("expected a time in seconds >= 0");
        if (w.size() < 2) fail("expected down, move, up or key after the time");
        const std::string& kind = w[1];
        if (kind == "down" || kind == "move") {
            double x = 0, y = 0;
            if (w.size() != 4 || !parseFiniteDouble(w[2], x) || !parseFiniteDouble(w[3], y))
                fail("expected '" + kind + " X Y' with X and Y in pixels");
            e.event.kind = kind == "down" ? platform::InputEvent::Kind::Down
                                          : platform::InputEvent::Kind::Move;
            // Narrowed only once in a float's range: 1e300 would not fit one.
            const auto held = [](double v) {
                return static_cast<float>(std::clamp<double>(v, -kFarOffScreen, kFarOffScreen));
            };
            e.event.position = {held(x), held(y)};
        } else if (kind == "up") {
            if (w.size() != 2) fail("expected nothing after 'up'");
            e.event.kind = platform::InputEvent::Kind::Up;
        } else if (kind == "key") {
            if (w.size() != 3) fail("expected 'key NAME'");
            e.event.kind = platform::InputEvent::Kind::Key;
            std::string name = w[2];
            // The cast matters because toupper is undefined for negative values, which a plain
            // char can hold for non-ASCII bytes.
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            e.event.key = name;
        } else {
            fail("expected down, move, up or key, got '" + kind + "'");
        }
        events.push_back(std::move(e));
    }
    // Stability keeps file order for equal times, so a down and an up both written at 1.5 are not
    // swapped.
    std::stable_sort(
        events.begin(), events.end(),
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
    return events;
}

std::vector<ScriptedEvent> readInputScript(const std::string& path) {
    // With an error code the folder check returns false instead of throwing for a missing path,
    // which then fails at the open below with an InputScriptError.
    std::error_code ec;
    // A folder opens as a stream that reads as empty: it would pass for an empty script.
    if (std::filesystem::is_directory(path, ec))
        throw InputScriptError(path + ": is a folder, not an input file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputScriptError(path + ": cannot be read");
    std::stringstream buf;
    buf << in.rdbuf();
    return parseInputScript(buf.str(), path);
}

void InputReplay::queueDue(double frameStart, const platform::Screen& screen,
                           platform::Input& input) {
    const glm::vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    // The tolerance keeps an event written at k/fps on frame k despite rounding.
    while (next_ < events_.size() && events_[next_].time <= frameStart + 1e-9) {
        platform::InputEvent e = events_[next_].event;
        // Clamped before the flip, while y still counts from the top: at height 720, a y of 900
        // becomes 720 and then 0, the bottom edge, while 100 becomes 620.
        e.position = glm::clamp(e.position, glm::vec2(0.f), size);
        e.position.y = size.y - e.position.y;
        input.queue(std::move(e));
        ++next_;
    }
}

}  // namespace app
