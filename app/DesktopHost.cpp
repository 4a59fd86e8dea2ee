#include "app/DesktopHost.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "run/SceneSettings.h"

namespace lumo::player {
namespace {

// True when the arguments are exactly of the types Ts, in order.
template <class... Ts>
bool Takes(std::span<const host::HostArgument> arguments) {
    if (arguments.size() != sizeof...(Ts)) return false;
    std::size_t i = 0;
    return (std::holds_alternative<Ts>(arguments[i++]) && ...);
}

template <class T>
const T& Arg(std::span<const host::HostArgument> arguments, std::size_t index) {
    return std::get<T>(arguments[index]);
}

}  // namespace

void DesktopHost::Finish() {
    if (roundEnded) return;
    roundEnded = true;
    ++roundsFinished;
    if (roundsFinished < rounds) {
        Log::Info("lumo3d: round " + std::to_string(roundsFinished) + " of " +
                  std::to_string(rounds) + " is finished");
        return;
    }
    Log::Info("lumo3d: the run is finished");
    if (quitsWhenFinished) Application::Quit();
}

bool DesktopHost::Call(std::string_view method, std::span<const host::HostArgument> arguments,
                       host::HostResult& result) {
    if (method == "getScorePath" && Takes<>(arguments)) {
        result = scoreDirectory;
        return true;
    }
    if (method == "getLoadType" && Takes<>(arguments)) {
        if (!loadType) return false;  // no --load-type: the module keeps its own
        result = static_cast<std::int32_t>(*loadType);
        return true;
    }
    if (method == "SendLumoMessage" && Takes<std::string, std::int32_t>(arguments)) {
        Log::Info("lumo3d: scores saved to " + Arg<std::string>(arguments, 0) + " (message " +
                  std::to_string(Arg<std::int32_t>(arguments, 1)) + ")");
        result = std::int32_t{0};
        return true;
    }
    if (method == "FinishLumo" && Takes<>(arguments)) {
        // The host takes over when the run is finished: here that ends the player.
        Finish();
        return true;
    }
    if (method == "lumoFinish" && Takes<float, float, float>(arguments)) {
        finishedScores = {Arg<float>(arguments, 0), Arg<float>(arguments, 1),
                          Arg<float>(arguments, 2)};
        result = std::int32_t{0};
        return true;
    }
    if (method == "lumoResult" && Takes<std::string, std::string, std::string>(arguments)) {
        std::array<std::string, 3> texts = {Arg<std::string>(arguments, 0),
                                            Arg<std::string>(arguments, 1),
                                            Arg<std::string>(arguments, 2)};
        // After the last 3D scene and again from the image-test scene: the same report is
        // printed once.
        if (reports.empty() || reports.back() != texts)
            for (const std::string& text : texts) Log::Info(text);
        reports.push_back(std::move(texts));
        result = std::int32_t{0};
        // The image-test scene's report is the last of a run; a phone's host takes over after
        // it, the desktop has nothing more to show.
        if (Engine::Exists() && Engine::Current().Scenes().ActiveSceneName() ==
                                    Kestrum::Benchmark::SceneSettings::SCENE_PHYSX)
            Finish();
        return true;
    }
    // getJson and anything else: the desktop has no string tables of the host's; the module
    // reads its own files.
    return false;
}

}  // namespace lumo::player
