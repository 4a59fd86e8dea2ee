/*
 * Turns the player's arguments into a PlayerOptions, or into an error text and no options at all.
 * The parser walks the arguments once from left to right, fetches option values through two local
 * helpers and leaves numbers and sizes to small text parsers. Once the walk is over it tests the
 * options against each other, so their order on the line plays no part in those conflicts. The
 * usage text is built here too and takes its scene names from the same list that --scene is
 * checked against.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>

#include "app/CubemapRecording.h"
#include "scenes/Scenes.h"

namespace lumo::player {
namespace {

// Succeeds only when from_chars consumes the whole text, so "12ab", " 12" and "+12" fail while
// "-1" passes. On failure value may still have been written ("12ab" leaves 12 in it), so callers
// must go by the return value.
bool ParseInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Same whole-text rule as ParseInt, with fractions: "1.5" passes, "1.5s" does not. The last
// comparison turns away zero, negative numbers and NaN.
bool ParseSeconds(std::string_view text, double& seconds) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    return ec == std::errc() && ptr == end && !text.empty() && seconds > 0.0;
}

// Beyond any GPU's limit; the device's own limit is checked once its context exists.
constexpr int LARGEST_SCREEN_SIDE = 65536;

// There are two ways to fail because the caller words them differently: Malformed shows the
// expected form, TooLarge states the limit.
enum class SizeText { Valid, Malformed, TooLarge };

// A side too long for an int is as much too large as one past the limit.
SizeText ParseSize(std::string_view text, int& width, int& height) {
    // The first 'x' splits the text: "1920x1080" gives "1920" and "1080". In "1x2x3" the second
    // side is "2x3", which the digit test below refuses. A capital 'X' does not count as a
    // separator.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return SizeText::Malformed;
    const auto side = [](std::string_view digits, int& value) {
        // Digits only, since from_chars alone would accept a minus sign, or stop at the first
        // letter without an error. What passes here is read to its end, so ptr needs no check.
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return SizeText::Malformed;
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The overflow test comes first because from_chars leaves value untouched when the number
        // does not fit. "99999999999" is caught by it and "70000" by the comparison, while 65536
        // itself is still valid.
        if (ec == std::errc::result_out_of_range || value > LARGEST_SCREEN_SIDE)
            return SizeText::TooLarge;
        // The digit test has ruled out negative numbers, so this refuses zero, as in "0x600".
        return value > 0 ? SizeText::Valid : SizeText::Malformed;
    };
    // Both sides are parsed before either verdict counts, because a bad form outranks an excessive
    // size: "99999x" is Malformed, "99999x100" is TooLarge.
    const SizeText w = side(text.substr(0, x), width);
    const SizeText h = side(text.substr(x + 1), height);
    if (w == SizeText::Malformed || h == SizeText::Malformed) return SizeText::Malformed;
    return w == SizeText::TooLarge || h == SizeText::TooLarge ? SizeText::TooLarge
                                                              : SizeText::Valid;
}

// An argument that is itself an option is no option's value: "--screenshot --quiet" lacks one.
bool IsOption(std::string_view arg) { return arg.starts_with("--") || arg == "-h"; }

// The scene names joined by ", ", a line break and `indent` before a name that would reach
// past 80 columns (none with indent 0).
std::string SceneList(std::size_t indent = 0) {
    constexpr std::size_t COLUMNS = 80;
    std::string list;
    // Counts what the current line holds, including the comma owed to the last name, which is
    // appended only once another name follows.
    std::size_t column = indent;
    for (std::string_view name : scenes::SCENE_NAMES) {
        // Added before the break test, so that a wrapped line ends in its comma and the next one
        // begins with a name.
        if (!list.empty()) list += ",";
        // The 2 stands for the space before the name and the comma after it. With column at 60, a
        // name of 18 letters comes to exactly 80 and stays, while one of 19 moves to the next
        // line.
        if (indent && column + name.size() + 2 > COLUMNS) {
            list += '\n';
            list.append(indent, ' ');
            column = indent;
        } else if (!list.empty()) {
            list += " ";
            ++column;
        }
        list += name;
        column += name.size() + 1;
    }
    return list;
}

}  // namespace

// SceneList returns a std::string, which is what lets + join it to the literals on either side.
// Its indent of 22 is the column where the option descriptions start, so wrapped scene names line
// up with them. Defaults and exit codes are plain text here and must be kept in step by hand with
// PlayerOptions and ExitCode.
std::string UsageText() {
    return "Usage: lumo3d [options]\n"
           "Runs the lumo3d 3D graphics benchmark: two animated 3D test scenes and two GPU\n"
           "image tests, rendered for real through OpenGL ES 3.2.\n"
           "\n"
           "Options:\n"
           "  --help              show this text and exit\n"
           "  --version           print the version and exit\n"
           "  --headless          render off screen (the default when no display is set)\n"
           "  --window            render into a window (needs DISPLAY or WAYLAND_DISPLAY);\n"
           "                      closing it during a test ends the run, incomplete\n"
           "  --screen WxH        size of the screen or window in pixels (default 1920x1080)\n"
           "  --data-dir DIR      where scores and settings are kept\n"
           "                      (default $XDG_DATA_HOME/lumo3d or ~/.local/share/lumo3d)\n"
           "  --load-type N       bit mask of the tests to run, as a host would pass it\n"
           "  --screenshot FILE   write the last presented frame as PNG on exit\n"
           "  --timeout SECONDS   give up when the run has not ended after SECONDS\n"
           "  --scene NAME        load one scene without the chain, at the quality level the\n"
           "                      chain runs it at; headless, stop when its test has ended\n"
           "                      (the demo, which has no end, at --timeout).\n"
           "                      " +
           SceneList(22) +
           "\n"
           "  --device-profile FILE\n"
           "                      a JSON object of device-information members (e.g.\n"
           "                      {\"graphicsDeviceName\": \"Mali-G76\"}) that replace what this\n"
           "                      device reports: the module decides as there, this GPU works\n"
           "  --results FILE      write the results as JSON to FILE at the end and after each\n"
           "                      test (default results.json in the data directory)\n"
           "  --report DIR        write an HTML report (index.html and pictures) into DIR\n"
           "  --repeat N          run the selected tests N times (default 1) and report the\n"
           "                      median, min, max and spread of each score\n"
           "  --pass-times        time each pass of the main camera's render on the GPU in\n"
           "                      the off-screen tiles, for the results and the report; the\n"
           "                      scores then carry the timers' small cost\n"
           "  --quiet             show no progress\n"
           "  --mute              play no sound (in a window too)\n"
           "  --history           list the runs recorded in the data directory and exit\n"
           "  --compare RUN|FILE  after the run, show it beside run RUN of the history (as\n"
           "                      --history numbers them) or a results file, test by test\n"
           "  --save-cubemap FILE load Saltmere, write the view around its harbour reflection\n"
           "                      probe into FILE as a horizontal-cross PNG and exit\n"
           "  --validate          only render chosen frames of both 3D scenes deterministically,\n"
           "                      compare them with the golden frames and exit; nothing is\n"
           "                      scored or saved\n"
           "  --golden DIR        --validate against the golden frames in DIR instead of the\n"
           "                      player's assets/golden\n"
           "  --write-golden DIR  --validate, but write its frames into DIR as the golden\n"
           "                      frames instead of comparing\n"
           "\n"
           "Exit codes:\n"
           "  0  the run ended normally, or was left as a pause leaves it (SIGTERM, SIGINT,\n"
           "     the window closed): the results file then says it is incomplete\n"
           "  1  the engine failed (no GL ES 3.2 context, a shader, asset or file error),\n"
           "     or --window found no display\n"
           "  2  the command line could not be understood (an unknown scene, a bad device\n"
           "     profile, a --results or --report path that cannot be written), or the\n"
           "     screen is larger than the GPU renders\n"
           "  3  the run had not ended when --timeout ran out (the demo scene, which has no\n"
           "     end, ends there with 0)\n"
           "  4  the load type selects no test, so the welcome scene stays, and nobody can\n"
           "     start one (headless, or the buttons are hidden)\n"
           "  5  --validate: a 3D scene's frames differ from its golden frames\n";
}

// Stops at the first error, so error holds one message and is written only when nothing is
// returned. A single-valued setting given twice keeps the later one: "--headless --window" leaves
// Window.
std::optional<PlayerOptions> ParseCommandLine(const std::vector<std::string_view>& args,
                                              std::string& error) {
    PlayerOptions options;
    // Copied into strings of its own, since args merely views text that belongs to the caller. The
    // string options below are copied for the same reason.
    options.commandLine.assign(args.begin(), args.end());
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Takes the argument after the option and moves i onto it. Since i is captured by
        // reference, the loop's own ++i then steps past the value instead of reading it as an
        // option.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // Values with a single dash, other than -h, get through, so "--load-type -1" reaches
            // ParseInt.
            if (IsOption(args[i + 1])) {
                error = std::string(arg) + " needs a value, not the option '" +
                        std::string(args[i + 1]) + "'";
                return false;
            }
            out = args[++i];
            return true;
        };
        // For values kept as strings. In those fields an empty string already means that the
        // option is absent, so an empty argument has to be an error instead of passing for no
        // option. `what` completes the message, as in "--report needs a directory".
        auto path = [&](std::string_view& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty()) error = std::string(arg) + " needs " + what;
            return !out.empty();
        };
        std::string_view text;
        // --help and --version only set a flag and the parse goes on, so a bad argument further
        // along the line still makes it fail.
        if (arg == "--help" || arg == "-h") {
            options.showHelp = true;
        } else if (arg == "--version") {
            options.showVersion = true;
        } else if (arg == "--headless") {
            options.display = DisplayMode::Headless;
        } else if (arg == "--window") {
            options.display = DisplayMode::Window;
        } else if (arg == "--screen") {
            if (!value(text)) return std::nullopt;
            // Writes straight into options. A failed parse may leave one side changed, but options
            // is then dropped by the return.
            const SizeText size = ParseSize(text, options.screenWidth, options.screenHeight);
            if (size == SizeText::Malformed) {
                error = "--screen takes WIDTHxHEIGHT in pixels, e.g. 1920x1080 (got '" +
                        std::string(text) + "')";
                return std::nullopt;
            }
            // Said as the GPU's own limit is said, once the context knows it.
            if (size == SizeText::TooLarge) {
                const std::string side = std::to_string(LARGEST_SCREEN_SIDE);
                error = "screen " + std::string(text) +
                        " is larger than any GPU renders: at most " + side + "x" + side;
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!path(text, "a directory")) return std::nullopt;
            options.dataDir = std::string(text);
        } else if (arg == "--load-type") {
            if (!value(text)) return std::nullopt;
            int loadType = 0;
            // Any int is taken, zero and negative ones included; which tests it selects is not
            // judged here. As loadType is optional, a given 0 stays distinct from no --load-type
            // at all.
            if (!ParseInt(text, loadType)) {
                error = "--load-type takes an integer bit mask (got '" + std::string(text) + "')";
                return std::nullopt;
            }
            options.loadType = loadType;
        } else if (arg == "--screenshot") {
            if (!path(text, "a file name")) return std::nullopt;
            options.screenshotPath = std::string(text);
        } else if (arg == "--scene") {
            if (!path(text, "a scene name")) return std::nullopt;
            // The name must match exactly, case included. The message lists the names on one line,
            // because SceneList breaks lines only when it has an indent.
            if (std::find(scenes::SCENE_NAMES.begin(), scenes::SCENE_NAMES.end(), text) ==
                scenes::SCENE_NAMES.end()) {
                error = "--scene: there is no scene named '" + std::string(text) +
                        "'; the scenes are " + SceneList();
                return std::nullopt;
            }
            options.scene = std::string(text);
        } else if (arg == "--device-profile") {
            if (!path(text, "a file name")) return std::nullopt;
            options.deviceProfile = std::string(text);
        } else if (arg == "--results") {
            if (!path(text, "a file name")) return std::nullopt;
            options.resultsPath = std::string(text);
        } else if (arg == "--report") {
            if (!path(text, "a directory")) return std::nullopt;
            options.reportDir = std::string(text);
        } else if (arg == "--repeat") {
            if (!value(text)) return std::nullopt;
            // The range test relies on ParseInt having filled repeat: "abc" fails in ParseInt,
            // while "0" parses and fails the comparison.
            if (!ParseInt(text, options.repeat) || options.repeat < 1) {
                error = "--repeat takes a number of rounds, 1 or more (got '" + std::string(text) +
                        "')";
                return std::nullopt;
            }
        } else if (arg == "--validate") {
            options.validate = true;
        } else if (arg == "--golden" || arg == "--write-golden") {
            if (!path(text, "a directory")) return std::nullopt;
            // Either option turns validation on by itself, so both fall under the --validate
            // conflicts tested after the loop.
            options.validate = true;
            options.goldenDir = std::string(text);
            options.writeGolden = options.writeGolden || arg == "--write-golden";
        } else if (arg == "--pass-times") {
            options.passTimes = true;
        } else if (arg == "--save-cubemap") {
            if (!path(text, "a file name")) return std::nullopt;
            options.saveCubemapPath = std::string(text);
        } else if (arg == "--history") {
            options.showHistory = true;
        } else if (arg == "--compare") {
            if (!path(text, "a run number or a results file")) return std::nullopt;
            options.compare = std::string(text);
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--timeout") {
            if (!value(text)) return std::nullopt;
            // Parsed into a local because timeoutSeconds is an optional that holds no double to
            // refer to until one is assigned.
            double seconds = 0.0;
            if (!ParseSeconds(text, seconds)) {
                error = "--timeout takes a positive number of seconds (got '" + std::string(text) +
                        "')";
                return std::nullopt;
            }
            options.timeoutSeconds = seconds;
        } else {
            // Stray words end up here as well, since the player takes no positional arguments.
            error = "unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
    }
    // Conflicts wait until the whole line is read, so "--validate" before or after "--save-cubemap
    // FILE" fails alike.
    if (!options.saveCubemapPath.empty()) {
        if (!options.scene.empty() || options.validate || options.repeat > 1) {
            error =
                "--save-cubemap records from Saltmere of its own: no --scene, --validate or "
                "--repeat with it";
            return std::nullopt;
        }
        // Set only after the test above, which would otherwise take it for a --scene from the
        // command line. The two tests below cannot trip over it, as a repeat above 1 and validate
        // have just been refused.
        options.scene = std::string(CUBEMAP_SCENE);
    }
    // "--repeat 1" is the same as the default, so it may stand beside --scene; from 2 rounds on
    // the two conflict.
    if (options.repeat > 1 && !options.scene.empty()) {
        error = "--repeat runs the chain from the welcome scene again, not a --scene of its own";
        return std::nullopt;
    }
    // loadType is tested for presence and not for its value, so even "--load-type 0" conflicts
    // with --validate.
    if (options.validate &&
        (!options.scene.empty() || options.loadType || options.repeat > 1 || options.passTimes)) {
        error =
            "--validate runs both 3D scenes once of its own: no --scene, --load-type, --repeat "
            "or --pass-times with it";
        return std::nullopt;
    }
    return options;
}

}  // namespace lumo::player
