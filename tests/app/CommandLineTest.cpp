/*
 * Checks the command line parser without starting the game. Each test hands it a list of arguments
 * and looks at which side of the returned variant is filled: Options for a valid line, UsageError
 * for a refused one. Together they cover the defaults, the values read, the autoplay combinations
 * and the malformed lines.
 */
#include <gtest/gtest.h>

#include <utility>

#include "app/CommandLine.h"

namespace app {
namespace {

// Takes the list by value so that tests can pass a braced list directly.
std::variant<Options, UsageError> parse(std::vector<std::string> args) {
    return parseCommandLine(args);
}

TEST(CommandLine, DefaultsAreAWindowedRunAt540x960) {
    const auto r = parse({});
    ASSERT_TRUE(std::holds_alternative<Options>(r));
    const Options& o = std::get<Options>(r);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_DOUBLE_EQ(o.fps, 60);
    // Without either option the run has no set length, which is told apart from a length of zero.
    EXPECT_FALSE(o.seconds);
    EXPECT_FALSE(o.frames);
}

TEST(CommandLine, ReadsEveryOption) {
    // Size and fps differ from the defaults of 540x960 and 60, so an option that was accepted but
    // ignored would fail here.
    const auto r =
        parse({"--headless", "--seconds", "2.5", "--fps", "30", "--size", "1080x1920", "--seed",
               "42", "--data-dir", "d", "--input", "i.txt", "--dump-state", "s.json"});
    ASSERT_TRUE(std::holds_alternative<Options>(r));
    const Options& o = std::get<Options>(r);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_DOUBLE_EQ(o.fps, 30);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.inputFile, "i.txt");
    EXPECT_EQ(o.dumpState, "s.json");
}

TEST(CommandLine, AutoplayGoesWithEveryFrontEndAndTheRunOptions) {
    // The first element spells out its type because the bare brace lists after it have none to
    // deduce from.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--autoplay"},
          {"--headless", "--autoplay", "--seconds", "60", "--seed", "3", "--dump-state", "s.json"},
          {"--offscreen", "--autoplay", "--frames", "100", "--screenshot", "a.png"}}) {
        const auto r = parse(args);
        ASSERT_TRUE(std::holds_alternative<Options>(r)) << args.front();
        EXPECT_TRUE(std::get<Options>(r).autoplay);
        // Careful play is the default when no style is named.
        EXPECT_FALSE(std::get<Options>(r).careless);
    }
    for (const auto& [style, careless] : {std::pair{"careful", false}, {"careless", true}}) {
        const auto r = parse({"--headless", "--autoplay", "--autoplay-style", style});
        ASSERT_TRUE(std::holds_alternative<Options>(r)) << style;
        EXPECT_EQ(std::get<Options>(r).careless, careless) << style;
    }
}

TEST(CommandLine, RefusesMalformedArguments) {
    // Besides bad values, this lists clashes between options that are valid alone: two run
    // lengths, two front ends, two sources of input, and a style without --autoplay.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--seconds"},
        {"--seconds", "x"},
        {"--seconds", "-1"},
        {"--seconds", "1", "--frames", "2"},
        {"--frames", "1.5"},
        {"--fps", "0"},
        {"--size", "540"},
        {"--size", "0x960"},
        {"--size", "540x960x2"},
        {"--seed", "-3"},
        {"--data-dir"},
        {"--headless", "--offscreen"},
        {"--headless", "--screenshot", "a.png"},
        {"headless"},
        {"--autoplay", "--input", "i.txt"},
        {"--headless", "--autoplay", "--control"},
        {"--autoplay", "--autoplay-style"},
        {"--autoplay", "--autoplay-style", "lazy"},
        {"--headless", "--autoplay-style", "careless"},
    };
    for (const auto& args : bad) {
        const auto r = parse(args);
        EXPECT_TRUE(std::holds_alternative<UsageError>(r)) << args.front();
        // Guarded, so a line wrongly accepted is reported above and the loop still reaches the
        // remaining ones.
        if (auto* e = std::get_if<UsageError>(&r)) {
            EXPECT_FALSE(e->message.empty());
        }
    }
}

}  // namespace
}  // namespace app
