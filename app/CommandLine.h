#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo::player {

enum class DisplayMode { Auto, Headless, Window };

struct PlayerOptions {
    DisplayMode display = DisplayMode::Auto;
    int screenWidth = 1920;  // the resolution the run asks for
    int screenHeight = 1080;
    std::string dataDir;          // empty: the platform default
    std::optional<int> loadType;  // the host's load type; absent: the module's default
    std::string screenshotPath;   // empty: none
    std::optional<double> timeoutSeconds;
    std::string scene;                     // empty: the run's chain from the welcome scene
    std::string deviceProfile;             // empty: the device as it is
    std::string resultsPath;               // empty: results.json in the data directory
    std::string reportDir;                 // empty: no report
    int repeat = 1;                        // rounds of the chain in one process
    bool quiet = false;                    // no progress
    bool mute = false;                     // no sound: the mix goes to the loopback device
    bool validate = false;                 // only the validation pass
    std::string goldenDir;                 // empty: assets/golden beside the player
    bool writeGolden = false;              // write the validation frames into goldenDir
    bool passTimes = false;                // time each pass of the tiles' main camera render
    std::string compare;                   // empty: none; a run id of the history or a results file
    bool showHistory = false;              // list the recorded runs and exit
    std::string saveCubemapPath;           // empty: none; else record Saltmere's probe, exit
    std::vector<std::string> commandLine;  // the arguments as given, for the results
    bool showHelp = false;
    bool showVersion = false;
};

// Exit codes of the player, as documented by --help.
enum ExitCode : int {
    EXIT_OK = 0,
    EXIT_FAILURE_RUNTIME = 1,  // the engine failed: no GL context, a shader or asset error
    EXIT_USAGE = 2,            // the command line could not be understood
    EXIT_TIMEOUT = 3,          // the run had not ended when --timeout ran out
    EXIT_NOTHING_TO_RUN = 4,   // the load type selects no test and nobody can click Start
    EXIT_INVALID = 5,          // a scene's frames of the validation pass differ from its goldens
};

// Parses argv (without the program name); on error returns nothing and fills error.
std::optional<PlayerOptions> ParseCommandLine(const std::vector<std::string_view>& args,
                                              std::string& error);
std::string UsageText();

}  // namespace lumo::player
