#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/render/Camera.h"

namespace Kestrum::Benchmark {

// The result registry: one record per 3D test scene, kept for the process, and the scores of
// the two image tests.
class BenchmarkProfiler {
public:
    struct ProfilerItem {
        int32_t score = 0;
        float onScreenFPS = 0.0f;
        float offScreenFPS = 0.0f;
        int32_t onScreenFrames = 0;
        int32_t offScreenFrames = 0;
        int32_t onScreenDuration = 0;   // milliseconds
        int32_t offScreenDuration = 0;  // milliseconds
        lumo::RenderingPath renderingPath = lumo::RenderingPath::Forward;
        int32_t offScreenWidth = 1920;
        int32_t offScreenHeight = 1080;
        int32_t supportsShadows = 1;
        int32_t supportsFog = 1;
        int32_t supportsDOF = 1;
        int32_t supportsTess = 1;
        int32_t supportsAA = 1;
        int32_t supportsSSAO = 1;
        int32_t supportsBloom = 1;
        int32_t supportsSunShafts = 1;
    };

    static inline int32_t fishEyeScore = 0;
    static inline int32_t blurScore = 0;

    // By scene name. A scene run twice in one process keeps its latest record.
    static std::map<std::string, ProfilerItem>& Items();

    // The key=value lines of the per-scene data file: the record without its score, then the
    // device as it is now. No line feed at the end.
    static std::string Serialize(const ProfilerItem& item);
};

// The engine's text form of a rendering path ("Forward", ...).
std::string RenderingPathText(lumo::RenderingPath path);
// "{0:F}": fixed point with two decimals, whatever the locale.
std::string FixedTwoDecimals(float value);
// The five device lines the data file and the welcome result end with, from "shaderlevel=".
std::string DeviceLines();

}  // namespace Kestrum::Benchmark
