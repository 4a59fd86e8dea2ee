#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Kestrum::Benchmark {

// The suite's native score library, loaded by name. Each entry point is resolved on its first
// call and kept for the process. No wrapper raises: any failure (library or entry point
// missing, a failing allocation) gives the wrapper's failure value, silently, and the next call
// tries again.
class BenchmarkLib {
public:
    static constexpr std::string_view DLL_NAME = "kestrum3d";

    // A text argument; none reaches the library as a null pointer. The library sees a
    // NUL-terminated copy that lives for the call only.
    using Text = std::optional<std::string_view>;

    // Failure: 0.
    static int32_t Benchmark(int32_t type, Text path);
    // Failure: 0.
    static int32_t LoadScore(Text scoreFile);
    static void WriteScore(Text scoreFile);
    static void SaveScore(int32_t uid, int32_t score);
    static void ResetScore();
    static void FinishScore();
    // Failure: 0.
    static int32_t GetScore(int32_t uid);
    // Failure: none. The library's text is copied, then handed back to it.
    static std::optional<std::string> GetData(Text rawData);
    // Failure: none. The library's text is copied, then handed back to it.
    static std::optional<std::string> LoadData(Text dataFile);
    // Failure: -1.
    static int32_t SaveData(Text dataFile, Text data);
    // Failure: 0.
    static int32_t IsLowMemory();
    static void FinishCallBack(Text path, Text data1, Text data2);
    void StartCallBack(Text data);

    // Forgets the library and every resolved entry point, so that tests can load it from
    // another directory.
    static void ResetForTests();
};

}  // namespace Kestrum::Benchmark
