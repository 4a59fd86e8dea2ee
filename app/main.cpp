#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/history/HistoryListing.h"
#include "app/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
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
    try {
        if (options->showHistory) {
            if (!options->dataDir.empty())
                lumo::Application::SetPersistentDataPath(options->dataDir);
            return ShowHistory(lumo::Application::PersistentDataPath());
        }
        return Player(*options).Run();
    } catch (const lumo::gfx::ScreenSizeError& refused) {
        std::fprintf(stderr, "lumo3d: %s\nTry 'lumo3d --help'.\n", refused.what());
        return EXIT_USAGE;
    } catch (const lumo::RefusedTarget& refused) {
        std::fprintf(stderr, "lumo3d: %s\n", refused.what());
        return EXIT_USAGE;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "lumo3d: %s\n", failure.what());
        return EXIT_FAILURE_RUNTIME;
    }
}
