/*
 * Turns the argument list into one filled Options value or the first UsageError found, and prints
 * nothing itself: app::run shows the message and chooses the exit code. parseCommandLine reads the
 * arguments from left to right, passing numbers through strict parsers that refuse trailing text.
 * Rules about options that exclude or need each other come after that loop, so the order on the
 * command line does not matter to them. A new option needs its branch in the loop, any pair rules
 * below it, and its lines in usageText.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "app/ParseNumber.h"

namespace app {
namespace {

// The whole string must be the number. from_chars skips no spaces and takes no leading plus, and
// "12x" fails because p stops at the 'x' instead of at end. An empty string or a value too large
// for Int comes back in ec. After "12x" out already holds 12, so callers must not use it when this
// returns false.
template <class Int>
bool parseInt(const std::string& s, Int& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end;
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" for the
// height, which parseInt refuses. Each side must be from 1 to 16384. w and h may be changed even
// when the result is false.
bool parseSize(const std::string& s, int& w, int& h) {
    const std::size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

// The defaults named in this text (60 frames a second, 540x960, seed 1) are typed out by hand, so
// they must be changed together with the initial values in Options.
const char* usageText() {
    return "usage: pulpstand [--headless | --offscreen] [--seconds S | --frames N] [--fps F]\n"
           "                 [--size WxH] [--seed N] [--data-dir DIR] [--input FILE]\n"
           "                 [--dump-state FILE] [--screenshot FILE] [--resources DIR]\n"
           "                 [--autoplay [--autoplay-style careful|careless]]\n"
           "       pulpstand (--headless | --offscreen) --control [--fps F] [--size WxH] ...\n"
           "       pulpstand --check-level FILE\n"
           "       pulpstand --help | --version\n"
           "\n"
           "  (no mode)          play in a window (540x960 unless --size)\n"
           "  --headless         no window; every frame lasts 1/F seconds\n"
           "  --offscreen        render without a display (for pictures and tests)\n"
           "  --seconds S        stop after S seconds of frames\n"
           "  --frames N         stop after N frames\n"
           "  --fps F            frame rate of all but live window play (default 60)\n"
           "  --size WxH         screen size in pixels (default 540x960)\n"
           "  --seed N           seed of the game's random generator (default 1)\n"
           "  --data-dir DIR     where progress is saved (default $XDG_DATA_HOME/pulpstand)\n"
           "  --resources DIR    the game's resources folder (default $PULPSTAND_RESOURCES, else\n"
           "                     resources/ beside the executable, ../share/pulpstand from it,\n"
           "                     or the build's)\n"
           "  --input FILE       replay input: '<seconds> down X Y', '<seconds> move X Y',\n"
           "                     '<seconds> up', '<seconds> key NAME'; '#' starts a comment\n"
           "  --dump-state FILE  write the game's state as JSON when the run ends\n"
           "  --screenshot FILE  write the last frame as PNG (window and offscreen runs)\n"
           "  --autoplay         the bot plays through the joystick alone and logs each purchase;\n"
           "                     with --headless or --offscreen and no --seconds or --frames it\n"
           "                     stops once it has opened the next level (exit code 1 if it has\n"
           "                     not within two simulated hours)\n"
           "  --autoplay-style   careful (default) saves for the cheapest purchase and walks\n"
           "                     around other zones; careless stands on every zone it walks\n"
           "                     over and buys the nearest one it can pay for\n"
           "  --control          play by commands on standard input, one a line, each answered\n"
           "                     by one line of JSON on standard output (the log goes to\n"
           "                     standard error); no --input, --seconds or --frames:\n"
           "                       step [N]       run N frames (default 1) -> {frame,time}\n"
           "                       down X Y       press the pointer, pixels from the top-left\n"
           "                       move X Y       move it      up    release it\n"
           "                       key NAME       a key going down at the next frame\n"
           "                       dump [PREFIX]  the --dump-state JSON, objects under PREFIX\n"
           "                       prefs          every saved key -> {prefs:{...}}\n"
           "                       screen X Y Z   a world point on the screen -> {x,y,visible}\n"
           "                       rect PATH      a canvas object on the screen -> "
           "{x,y,w,h,active}\n"
           "                       shot FILE      the current frame as PNG (--offscreen only)\n"
           "                       quit           save and exit, as the end of input does\n"
           "                     a bad line is answered {error:...} and play goes on\n"
           "  --check-level FILE load a level file and list each problem with its place in\n"
           "                     the file (exit code 1 when there is one)\n";
}

// The first bad argument ends the parse, and the partly filled Options is dropped with it. A
// repeated option is no error: the last value wins. --help and --version only set a flag, so a
// mistake elsewhere on the line is still reported instead of the help.
std::variant<Options, UsageError> parseCommandLine(const std::vector<std::string>& args) {
    Options o;
    // Options cannot tell "--autoplay-style careful" from no style at all, since careless is false
    // in both cases. This flag keeps the difference for the check after the loop.
    bool styleGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop does not
        // read it as an option: for "--frames 10" at index 0, i becomes 1 and the loop goes on at
        // 2. It returns false when the option is the last argument. The value may start with a
        // dash, so "--seconds -5" reaches the range check.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--control") {
            o.control = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--autoplay-style") {
            if (!value(v) || (v != "careful" && v != "careless"))
                return UsageError{"--autoplay-style needs careful or careless"};
            o.careless = v == "careless";
            styleGiven = true;
        } else if (a == "--seconds") {
            // s starts without a value. The order of the || chain matters: s is compared only
            // after the parse has reported success.
            double s;
            if (!value(v) || !parseFiniteDouble(v, s) || s < 0)
                return UsageError{"--seconds needs a number of seconds >= 0"};
            o.seconds = s;
        } else if (a == "--frames") {
            long long n;
            // "1.5" is refused here, because parseInt stops at the point. Zero is allowed and is
            // stored as a given count, distinct from no --frames.
            if (!value(v) || !parseInt(v, n) || n < 0)
                return UsageError{"--frames needs a whole number >= 0"};
            o.frames = n;
        } else if (a == "--fps") {
            // This parses straight into o.fps, which is harmless on failure because o is then
            // discarded. Zero must be refused, as the frame time is 1 / fps.
            if (!value(v) || !parseFiniteDouble(v, o.fps) || o.fps <= 0 || o.fps > 10000)
                return UsageError{"--fps needs a number of frames per second > 0"};
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height))
                return UsageError{"--size needs WIDTHxHEIGHT in pixels, e.g. 540x960"};
        } else if (a == "--seed") {
            // o.seed is an unsigned 32-bit number, so the type sets the range: 4294967296
            // overflows, and from_chars accepts no minus sign for unsigned types.
            if (!value(v) || !parseInt(v, o.seed))
                return UsageError{"--seed needs a whole number from 0 to 4294967295"};
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty())
                return UsageError{"--data-dir needs a folder"};
        } else if (a == "--resources") {
            // An empty folder name is refused because an empty resourcesDir means that none was
            // given. The file options below follow the same rule: app::run tests them with empty()
            // to see whether they were asked for.
            if (!value(o.resourcesDir) || o.resourcesDir.empty())
                return UsageError{"--resources needs a folder"};
        } else if (a == "--input") {
            if (!value(o.inputFile) || o.inputFile.empty())
                return UsageError{"--input needs a file"};
        } else if (a == "--dump-state") {
            if (!value(o.dumpState) || o.dumpState.empty())
                return UsageError{"--dump-state needs a file"};
        } else if (a == "--check-level") {
            if (!value(o.checkLevel) || o.checkLevel.empty())
                return UsageError{"--check-level needs a level file"};
        } else if (a == "--screenshot") {
            if (!value(o.screenshot) || o.screenshot.empty())
                return UsageError{"--screenshot needs a file"};
        } else {
            return UsageError{"unknown argument '" + a + "'"};
        }
    }
    // Both are optionals, so this tests whether they were given and not their values: "--seconds 0
    // --frames 0" is refused too.
    if (o.seconds && o.frames) return UsageError{"give --seconds or --frames, not both"};
    if (styleGiven && !o.autoplay) return UsageError{"--autoplay-style goes with --autoplay"};
    if (o.headless && o.offscreen) return UsageError{"give --headless or --offscreen, not both"};
    if (!o.screenshot.empty() && o.headless)
        return UsageError{
            "--screenshot needs a window or --offscreen (a headless run draws nothing)"};
    // Input comes from one source per run: a replay file, control commands or the bot. This check
    // and the next two refuse each pair of them.
    if (o.control && !o.inputFile.empty()) return UsageError{"give --input or --control, not both"};
    if (o.autoplay && !o.inputFile.empty())
        return UsageError{"give --input or --autoplay, not both: the bot has the pointer"};
    if (o.autoplay && o.control)
        return UsageError{"give --control or --autoplay, not both: the bot has the pointer"};
    // With either mode each frame lasts 1 / fps seconds, so the game time a 'step' covers depends
    // on its frame count and not on the speed of the machine.
    if (o.control && !o.headless && !o.offscreen)
        return UsageError{"--control needs --headless or --offscreen"};
    if (o.control && (o.seconds || o.frames))
        return UsageError{
            "--control runs the frames its 'step' commands ask for; give no "
            "--seconds or --frames"};
    return o;
}

}  // namespace app
