#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool offscreen = false;
    bool control = false;   // commands on standard input, answers on standard output
    bool autoplay = false;  // the bot plays
    bool careless = false;  // --autoplay-style careless
    std::optional<double> seconds;
    std::optional<long long> frames;
    double fps = 60;
    int width = 540;
    int height = 960;
    std::uint32_t seed = 1;
    std::string dataDir;
    std::string resourcesDir;  // empty: searched for (app/ResourceSearch.h)
    std::string inputFile;
    std::string dumpState;
    std::string screenshot;
    std::string checkLevel;  // a level file to check instead of playing
    bool echoLog = true;     // false: the log is kept but not printed (benchmarks)
    bool help = false;
    bool version = false;
};

struct UsageError {
    std::string message;
};

std::variant<Options, UsageError> parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace app
