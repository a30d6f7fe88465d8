/*
 * Parses one line of the control protocol into a ControlCommand, or into a ControlLineError whose
 * message says what was expected. The line is trimmed and split into words, the first word picks
 * the kind from a table, and a switch then checks the arguments that kind takes. No command is
 * carried out here, and no state is kept between lines.
 */
#include "app/ControlCommand.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "app/ParseNumber.h"

namespace app {
namespace {

using Kind = ControlCommand::Kind;

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A run of blanks counts as one separator, so no word is ever empty. The words are views into the
// caller's line and live no longer than it does.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        const std::size_t start = i;
        while (i < s.size() && !isBlank(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// Leaves out unchanged on failure. The limit is tested on the double, before narrowing to float.
bool coordinate(std::string_view s, float& out) {
    double v = 0;
    if (!parseFiniteDouble(s, v) || std::abs(v) > kMaxCoordinate) return false;
    out = static_cast<float>(v);
    return true;
}

// Echoed words are cut short: a line of binary junk gets a short answer.
std::string quoted(std::string_view word) {
    constexpr std::size_t kMax = 40;
    std::string out = "'";
    out.append(word.substr(0, kMax));
    out += word.size() > kMax ? "...'" : "'";
    return out;
}

ControlLineError fail(std::string message) {
    return ControlLineError{std::move(message)};
}

struct Named {
    std::string_view name;
    Kind kind;
};

constexpr Named kCommands[] = {
    {"step", Kind::Step}, {"down", Kind::Down}, {"move", Kind::Move},   {"up", Kind::Up},
    {"key", Kind::Key},   {"dump", Kind::Dump}, {"prefs", Kind::Prefs}, {"screen", Kind::Screen},
    {"rect", Kind::Rect}, {"shot", Kind::Shot}, {"quit", Kind::Quit},
};

}  // namespace

std::variant<ControlCommand, ControlLineError> parseControlLine(std::string_view line) {
    line = trim(line);
    const auto w = words(line);
    if (w.empty()) return fail("empty line; expected a command");
    ControlCommand c;
    bool known = false;
    for (const Named& n : kCommands)
        if (w[0] == n.name) {
            c.kind = n.kind;
            known = true;
        }
    if (!known)
        return fail("unknown command " + quoted(w[0]) +
                    "; expected step, down, move, up, key, dump, prefs, screen, rect, shot or "
                    "quit");
    // The line is trimmed, so it begins with w[0] and cutting that length leaves the arguments.
    // Unlike the words, this keeps inner blanks: "shot my file.png" gives "my file.png".
    const std::string_view rest = trim(line.substr(w[0].size()));
    const std::size_t args = w.size() - 1;

    switch (c.kind) {
        case Kind::Step: {
            // A bare "step" keeps the default frame count of ControlCommand.
            if (args == 0) return c;
            const std::string_view n = w[1];
            const auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), c.frames);
            // For "5x" p stops at the x, and a number too large for the type sets ec, so both are
            // refused along with a second argument.
            if (args != 1 || ec != std::errc{} || p != n.data() + n.size() || c.frames < 0 ||
                c.frames > kMaxStepFrames)
                return fail("expected 'step [N]' with N a whole number of frames from 0 to " +
                            std::to_string(kMaxStepFrames));
            return c;
        }
        case Kind::Down:
        case Kind::Move:
            if (args != 2 || !coordinate(w[1], c.point.x) || !coordinate(w[2], c.point.y))
                return fail("expected '" + std::string(w[0]) +
                            " X Y' with X and Y in pixels from the top-left");
            return c;
        case Kind::Screen:
            if (args != 3 || !coordinate(w[1], c.point.x) || !coordinate(w[2], c.point.y) ||
                !coordinate(w[3], c.point.z))
                return fail("expected 'screen X Y Z' with a world point");
            return c;
        case Kind::Key: {
            constexpr std::size_t kMaxKeyName = 32;
            if (args != 1 || w[1].size() > kMaxKeyName)
                return fail("expected 'key NAME' with one key name, such as C, N or P");
            for (char ch : w[1]) {
                // The range '!' to '~' is printable ASCII without the space, so control characters
                // and non-ASCII bytes are refused. Lowercase letters are then raised: "c" and "C"
                // give the same key.
                if (ch < '!' || ch > '~')
                    return fail("a key name is letters, digits or signs, got " + quoted(w[1]));
                c.text += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
            }
            return c;
        }
        case Kind::Up:
        case Kind::Prefs:
        case Kind::Quit:
            if (args != 0) return fail("expected nothing after '" + std::string(w[0]) + "'");
            return c;
        case Kind::Dump:
            // The prefix is optional, so an empty rest is accepted here, unlike for rect and shot
            // below.
            c.text = rest;
            return c;
        case Kind::Rect:
        case Kind::Shot:
            if (rest.empty())
                return fail(c.kind == Kind::Rect ? "expected 'rect PATH' of a canvas object"
                                                 : "expected 'shot FILE' of a PNG to write");
            c.text = rest;
            return c;
    }
    // Each kind in kCommands returns from its own case, so this only gives the function a return
    // on its last path.
    return fail("unknown command");
}

}  // namespace app
