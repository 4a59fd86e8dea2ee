/*
 * Turns the command line into one action and its outcome into an exit code. Usage errors, help and
 * version are answered before the data directory is touched. Otherwise the history is listed, or a
 * Player runs with its log open and its exceptions become messages and exit codes.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/history/HistoryListing.h"
#include "app/Player.h"
#include "app/RunLog.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/gfx/GraphicsContext.h"

int main(int argc, char** argv) {
    using namespace lumo::player;
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::string error;
    std::optional<PlayerOptions> options = ParseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "lumo3d: %s\nTry 'lumo3d --help'.\n", error.c_str());
        return EXIT_USAGE;
    }
    if (options->showHelp) {
        std::fputs(UsageText().c_str(), stdout);
        return EXIT_OK;
    }
    if (options->showVersion) {
        std::printf("lumo3d %s\n", LUMO_VERSION);
        return EXIT_OK;
    }
    // Must come before the history and the log, which both take their place from
    // PersistentDataPath().
    if (!options->dataDir.empty()) lumo::Application::SetPersistentDataPath(options->dataDir);
    // Listing the history is no run: it leaves the run's log as it is.
    if (options->showHistory) return ShowHistory(lumo::Application::PersistentDataPath());
    // Everything the run says from here on, why it failed too, is in its log.
    RunLog log(lumo::Application::PersistentDataPath() + "/" + std::string(LOG_FILE_NAME), stderr);
    // The log is declared outside the try block, so it is still open while the handlers report.
    // The first matching handler wins, so the two refusals that count as usage errors stand before
    // the general one.
    try {
        return Player(*options, log).Run();
    } catch (const lumo::gfx::ScreenSizeError& refused) {
        lumo::Log::Error(std::string("lumo3d: ") + refused.what());
        lumo::Log::Error("Try 'lumo3d --help'.");
        return EXIT_USAGE;
    } catch (const lumo::RefusedTarget& refused) {
        lumo::Log::Error(std::string("lumo3d: ") + refused.what());
        return EXIT_USAGE;
    } catch (const std::exception& failure) {
        lumo::Log::Error(std::string("lumo3d: ") + failure.what());
        return EXIT_FAILURE_RUNTIME;
    }
}
