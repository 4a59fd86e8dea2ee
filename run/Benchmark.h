#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "run/TestingItem.h"

namespace lumo::gfx {
class ComputeProgram;
class Texture;
}  // namespace lumo::gfx

namespace Kestrum::Benchmark {

// One argument of Test: a text (a path), a compute shader, a texture, or none.
using TestArgument = std::variant<std::monostate, std::string, lumo::gfx::ComputeProgram*,
                                  const lumo::gfx::Texture*>;

// What a stand-alone image measurement runs on: the compute shader first, the source texture
// second; either may be none. Both belong to the caller.
struct ImageTestArgs {
    lumo::gfx::ComputeProgram* shader = nullptr;
    const lumo::gfx::Texture* texture = nullptr;
};

// The scene controllers' way to the score file and the low-shadow decision. Every library
// step goes through BenchmarkLib, so a missing library makes each operation a silent no-op.
class Benchmark {
public:
    // Created on first use; two threads asking at once get the same instance.
    static Benchmark& Instance();

    // -1 while undecided, 1 once the device is known to need low shadows.
    int32_t lowShadow = -1;
    // The path last given to LoadScore.
    std::optional<std::string> scoreFile;

    // Remembers the path and makes that file the library's table.
    int32_t LoadScore(std::string_view path);
    // Stores one score in the file at the path; the remembered path is left alone.
    void UpdateScore(TestingItem item, std::string_view path, int32_t score);
    void ResetScoreFile(std::string_view path);
    // Writes the library's table to the remembered path, if there is one.
    void WriteScore();
    // Hands the score file and the two per-scene data files (path + "1", path + "2") over.
    void Finish(std::string_view path);
    // Only a low-memory device can need low shadows. A decision for low shadows is kept; any
    // other outcome is looked at again on the next call.
    bool IsLowShadow();

    // Runs per second of the compute blur (or fish-eye) over five seconds, issued back to back
    // and shown nowhere; 0 on a device without compute shaders. An error in a run is logged
    // and ends the measurement without counting that run.
    int32_t TestImageBlur(const ImageTestArgs& args);
    int32_t TestImageFishEye(const ImageTestArgs& args);

    // Runs one suite item by number: the native library's own tests with the path in args[0],
    // the two image measurements with the shader and texture in args[0] and args[1], 0 for any
    // other item. A result of 0 or below comes back times 1000 (-1 as -999). A missing or
    // mistyped argument counts as none.
    int32_t Test(TestingItem item, std::span<const TestArgument> args);

private:
    Benchmark() = default;

    static inline std::atomic<Benchmark*> instance = nullptr;
    static inline std::mutex instanceLock;
};

}  // namespace Kestrum::Benchmark
