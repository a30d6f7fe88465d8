/*
 * Checks the parser that turns one line of text into a ControlCommand or a ControlLineError. The
 * first test compares four fields for each line, so those a command does not use are held to their
 * defaults too. The second looks for a phrase inside the error message and leaves the rest of the
 * wording free.
 */
#include "app/ControlCommand.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = ControlCommand::Kind;

// On an error this records a failure and returns a default command, so the table loop goes on
// instead of throwing in std::get.
ControlCommand parsed(const std::string& line) {
    auto r = parseControlLine(line);
    if (auto* e = std::get_if<ControlLineError>(&r)) ADD_FAILURE() << line << ": " << e->message;
    return std::holds_alternative<ControlCommand>(r) ? std::get<ControlCommand>(r)
                                                     : ControlCommand{};
}

TEST(ControlCommand, ReadsEveryCommand) {
    struct Case {
        std::string line;
        Kind kind;
        long long frames;
        glm::vec3 point;
        std::string text;
    };
    // The frame count is 1 wherever none is given. Key names come out in upper case, and a path
    // keeps its inner spaces but loses a trailing one.
    const std::vector<Case> cases = {
        {"step", Kind::Step, 1, {}, ""},
        {"step 600", Kind::Step, 600, {}, ""},
        {"  step\t0 \r", Kind::Step, 0, {}, ""},
        {"step 1000000", Kind::Step, 1000000, {}, ""},
        {"down 270 700", Kind::Down, 1, {270, 700, 0}, ""},
        {"move -3.5 1e2", Kind::Move, 1, {-3.5f, 100, 0}, ""},
        {"up", Kind::Up, 1, {}, ""},
        {"key c", Kind::Key, 1, {}, "C"},
        {"key Escape", Kind::Key, 1, {}, "ESCAPE"},
        {"dump", Kind::Dump, 1, {}, ""},
        {"dump Level1/Player", Kind::Dump, 1, {}, "Level1/Player"},
        {"prefs", Kind::Prefs, 1, {}, ""},
        {"screen 1 -2 3.25", Kind::Screen, 1, {1, -2, 3.25f}, ""},
        {"rect Display/Canvas/Coin Bar ", Kind::Rect, 1, {}, "Display/Canvas/Coin Bar"},
        {"shot /tmp/a picture.png", Kind::Shot, 1, {}, "/tmp/a picture.png"},
        {"quit", Kind::Quit, 1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ControlCommand got = parsed(c.line);
        EXPECT_EQ(got.kind, c.kind);
        EXPECT_EQ(got.frames, c.frames);
        EXPECT_EQ(got.point, c.point);
        EXPECT_EQ(got.text, c.text);
    }
}

TEST(ControlCommand, ErrorsSayWhatWasExpected) {
    struct Case {
        std::string line;
        std::string says;
    };
    // An unknown word is quoted up to 40 characters. 18446744073709551616 is 2 to the power 64 and
    // must not wrap round to 0, which is a valid count. 1e39 fits a double but not a float.
    const std::vector<Case> cases = {
        {"", "empty line"},
        {"walk 3", "unknown command 'walk'"},
        {std::string(500, 'z'), "unknown command '" + std::string(40, 'z') + "...'"},
        {"step many", "whole number of frames from 0 to 1000000"},
        {"step 1000001", "from 0 to 1000000"},
        {"step 18446744073709551616", "from 0 to 1000000"},
        {"down 1 2 3", "'down X Y'"},
        {"move 1000001 0", "'move X Y'"},
        {"down -nan 0", "'down X Y'"},
        {"screen 0 0 1e39", "'screen X Y Z'"},
        {"key a b", "'key NAME'"},
        {"key " + std::string(33, 'k'), "'key NAME'"},
        {"key \xe2\x86\x91", "a key name is"},
        {"quit please", "nothing after 'quit'"},
        {"rect   ", "'rect PATH'"},
        {"shot", "'shot FILE'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = parseControlLine(c.line);
        const auto* e = std::get_if<ControlLineError>(&r);
        // Stops here for an accepted line, as the next check reads through the pointer.
        ASSERT_NE(e, nullptr);
        EXPECT_NE(e->message.find(c.says), std::string::npos) << e->message;
    }
}

}  // namespace
}  // namespace app
