#pragma once
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace lumo::test {

// The shares of a 3D scene's 1920x1080 tile that its features cost, from the results files
// that scripts/measure-score-factors keeps in tests/data/score-factors: the run with every
// feature, and runs posed as devices without one.
class MeasuredShares {
public:
    explicit MeasuredShares(std::string_view scene) : scene(scene) {}

    // The share of the tile's GPU time that the pass named `pass` took with every feature.
    double OfPass(std::string_view pass) const {
        const nlohmann::json test = Test("every-feature");
        for (const nlohmann::json& timed : test["passTimes"])
            if (timed["name"] == pass) return timed["share"].get<double>();
        throw std::runtime_error("every-feature.json: no pass \"" + std::string(pass) + "\" in " +
                                 scene);
    }

    // The share of the tile's GPU time saved in the run `run` posed as a device without a
    // feature whose work sits inside other passes.
    double SavedIn(std::string_view run) const {
        const double every = TileMilliseconds(Test("every-feature"));
        return (every - TileMilliseconds(Test(run))) / every;
    }

    // Checks a factor against one less a measured share, and says both.
    void Expect(std::string_view feature, float factor, double share) const {
        std::printf("%s, %s: measured share %.1f %%, factor %.2f\n", scene.c_str(),
                    std::string(feature).c_str(), share * 100.0, factor);
        EXPECT_NEAR(factor, 1.0 - share, 0.02) << scene << ", " << feature;
    }

private:
    nlohmann::json Test(std::string_view run) const {
        const std::string path =
            std::string(LUMO_SCORE_FACTOR_RUNS_DIR) + "/" + std::string(run) + ".json";
        std::ifstream file(path);
        if (!file) throw std::runtime_error(path + ": cannot be read");
        const nlohmann::json results = nlohmann::json::parse(file);
        for (const nlohmann::json& test : results["tests"])
            if (test["name"] == scene) return test;
        throw std::runtime_error(path + ": no test " + scene);
    }

    static double TileMilliseconds(const nlohmann::json& test) {
        for (const nlohmann::json& timed : test["passTimes"])
            if (timed["name"] == "tile") return timed["meanMilliseconds"].get<double>();
        throw std::runtime_error("a results file's test has no timed tiles");
    }

    std::string scene;
};

}  // namespace lumo::test
