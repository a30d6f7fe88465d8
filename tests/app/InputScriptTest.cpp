/*
 * Follows scripted input from text to the state a frame sees. parseInputScript turns lines into
 * timed events or throws InputScriptError; InputReplay queues the events due at a frame's time,
 * and latch() then makes them visible to the pointer and key queries. Scripts count y from the
 * top, whereas pointerPosition() counts it from the bottom.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "support/TempFolder.h"

namespace app {
namespace {

using Kind = platform::InputEvent::Kind;

TEST(InputScript, ParsesEveryKindWithCommentsAndBlankLines) {
    const auto events = parseInputScript(
        "# a drag\n"
        "0 down 10 20\n"
        "\n"
        "0.5 move 110 20   # to the right\n"
        "1.25 up\n"
        "2 key c\n",
        "in.txt");
    // Six lines give four events, as the comment line and the blank one add none. The assert
    // guards the indexing below.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].event.kind, Kind::Down);
    EXPECT_EQ(events[0].event.position, glm::vec2(10, 20));
    EXPECT_EQ(events[1].event.kind, Kind::Move);
    EXPECT_DOUBLE_EQ(events[1].time, 0.5);
    EXPECT_EQ(events[2].event.kind, Kind::Up);
    EXPECT_EQ(events[3].event.kind, Kind::Key);
    EXPECT_EQ(events[3].event.key, "C");
}

TEST(InputScript, NamesTheFileAndLineOfAMalformedLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0 down 1 2\nabc down 1 2\n", "in.txt:2:"},
        {"-1 up\n", "in.txt:1:"},
        {"0 down 1\n", "in.txt:1:"},
        {"0 down 1 2 3\n", "in.txt:1:"},
        {"0 move x 2\n", "in.txt:1:"},
        {"0 up now\n", "in.txt:1:"},
        {"0 key\n", "in.txt:1:"},
        {"\n\n0 jump\n", "in.txt:3:"},
        {"0\n", "in.txt:1:"},
    };
    for (const auto& [text, where] : cases) {
        try {
            parseInputScript(text, "in.txt");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const InputScriptError& e) {
            // rfind with start 0 can match only at index 0, so this checks that the message begins
            // with the file and line.
            EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
        }
    }
}

TEST(InputScript, AnEventGoesToTheFirstFrameStartingAtOrAfterIt) {
    // Frames of 0.1 s start at 0, 0.1, 0.2, ...; an event at 0.15 belongs to the frame at 0.2.
    InputReplay replay(parseInputScript("0 down 0 100\n0.1 move 5 100\n0.15 key A\n", "f"));
    const platform::Screen screen{540, 960};
    platform::Input input;
    replay.queueDue(0.0, screen, input);
    input.latch();
    EXPECT_TRUE(input.pointerWentDown());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(0, 860));  // y flipped to bottom-left
    replay.queueDue(0.1, screen, input);
    input.latch();
    // The move at 0.1 is due exactly at this frame and is taken, while the key at 0.15 has to
    // wait.
    EXPECT_EQ(input.pointerPosition().x, 5);
    EXPECT_FALSE(input.keyWentDown("A"));
    replay.queueDue(0.2, screen, input);
    input.latch();
    EXPECT_TRUE(input.keyWentDown("A"));
    EXPECT_TRUE(replay.finished());
}

TEST(InputScript, PositionsOffTheScreenAreClampedToItsEdges) {
    struct Case {
        const char* line;
        glm::vec2 expected;  // bottom-left based, on a 540 x 960 screen
    };
    // A y of 700 becomes 960 - 700 = 260, and -5 is held at the top edge, which is 960 from the
    // bottom. The edge value 540 itself is kept, not lowered to 539. 1e300 is far outside the
    // range of the float that holds a position, yet must still land on the edge.
    const Case cases[] = {
        {"0 move 1e300 700", {540, 260}}, {"0 move -1e300 -5", {0, 960}},
        {"0 down 270 1e30", {270, 0}},    {"0 move 600 480", {540, 480}},
        {"0 move 540 0", {540, 960}},     {"0 move 1.79e308 -1.79e308", {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        InputReplay replay(parseInputScript(c.line, "in.txt"));
        platform::Input input;
        replay.queueDue(0, platform::Screen{540, 960}, input);
        input.latch();
        EXPECT_EQ(input.pointerPosition(), c.expected);
    }
}

TEST(InputScript, AFolderIsNotAnInputFile) {
    testsupport::TempFolder dir;
    try {
        // The folder exists, so the error has to come from its being a folder and not from a
        // missing path.
        readInputScript(dir.path().string());
        ADD_FAILURE() << "read a folder";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), dir.path().string() + ": is a folder, not an input file");
    }
}

}  // namespace
}  // namespace app
