// Repeatability of whole runs: the built player runs both image tests and the Brinefall scene
// five times in one process (--repeat 5, no buttons), and each score's coefficient of variation
// over the rounds is reported. The goal is 2 % or less on an idle machine. llvmpipe renders on
// the CPUs, so the other processes' use of them during the run is reported beside.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

constexpr int ROUNDS = 5;
// Brinefall (2), the fish-eye (4) and the blur test (8), no buttons (512).
constexpr int LOAD_TYPE = 2 | 4 | 8 | 512;

fs::path BesideThisProgram(const char* name) {
    return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

void BM_RepeatedRun(benchmark::State& state) {
    const fs::path data = BesideThisProgram("repeated-run");
    for (auto _ : state) {
        fs::remove_all(data);
        fs::create_directories(data);
        const std::string command = BesideThisProgram("lumo3d").string() +
                                    " --headless --quiet --timeout 3600 --data-dir " +
                                    data.string() + " --load-type " + std::to_string(LOAD_TYPE) +
                                    " --repeat " + std::to_string(ROUNDS) + " > " +
                                    (data / "player.log").string() + " 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(
                ("the player failed; see " + (data / "player.log").string()).c_str());
            return;
        }
    }
    std::ifstream file(data / "results.json");
    const nlohmann::json results = nlohmann::json::parse(file, nullptr, false);
    if (!results.is_object() || !results.value("complete", false)) {
        state.SkipWithError("the results file is missing or incomplete");
        return;
    }
    for (const nlohmann::json& test : results["tests"]) {
        const std::string name = test["name"];
        const nlohmann::json& repeats = test["repeats"];
        const nlohmann::json& cv = repeats["cvPercent"];
        state.counters[name + "_cv_pct"] = cv.is_number() ? cv.get<double>() : -1.0;
        std::printf("%-13s median %9.1f  cv %5.2f %%  scores", name.c_str(),
                    repeats["median"].get<double>(), cv.is_number() ? cv.get<double>() : -1.0);
        for (const nlohmann::json& score : repeats["scores"]) std::printf(" %7d", score.get<int>());
        std::printf("\n%-13s others' cores while each ran     ", "");
        for (const nlohmann::json& cores : repeats["othersCores"])
            std::printf(" %7.1f", cores.is_number() ? cores.get<double>() : -1.0);
        std::printf("\n");
    }
    const nlohmann::json& load = results["machineLoad"];
    const auto cores = [](const nlohmann::json& value) {
        return value.is_number() ? value.get<double>() : -1.0;
    };
    if (load["during"].is_number()) state.counters["others_cores"] = cores(load["during"]);
    std::printf("machine: other processes used %.1f of %d cores during the run, %.1f before it\n",
                cores(load["during"]), load["cores"].get<int>(), cores(load["before"]));
}
BENCHMARK(BM_RepeatedRun)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
