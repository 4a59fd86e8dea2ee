/*
 * Runs single benchmark items, passes scores to BenchmarkLib and decides whether the device counts
 * as low-shadow. Test sends an item to the library or to one of the two image tests, which time a
 * compute effect in a loop and give runs per second. LoadScore has to come before WriteScore and
 * Finish, since both write to the path it remembered; UpdateScore and ResetScoreFile load and
 * write the path they are given. Callers share one instance, made on first use.
 */
#include "run/Benchmark.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/gfx/DeviceInfo.h"
#include "image_tests/effects/BlurEffectCompute.h"
#include "image_tests/effects/FishEyeEffectCompute.h"
#include "run/BenchmarkLib.h"
#include "run/DebugLog.h"

namespace Kestrum::Benchmark {
namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Removes each occurrence found left to right; text that comes together by a removal stays.
void EraseAll(std::string& text, std::string_view part) {
    // Collected apart so that joined text is not searched again: taking "ab" out of "aabb" leaves
    // "ab".
    std::string kept;
    std::size_t from = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, from)) {
        kept.append(text, from, at - from);
        from = at + part.size();
    }
    kept.append(text, from);
    text = std::move(kept);
}

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A whole decimal number with white space around it allowed.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Trailing text, overflow and a plus sign all give no number: "530" is 530, while "530v2" and
    // "+530" are refused.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Mali names may end in the core count ("Mali-T880 MP12"); the model number alone decides,
// so a trailing " mp<count>" is cut off.
void CutCoreCount(std::string& name) {
    const std::size_t at = name.rfind(" mp");
    // Without the size check a name ending in a bare " mp" would be cut too, since all_of holds
    // for an empty range.
    if (at == std::string::npos || at + 3 == name.size()) return;
    const bool countOnly = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + 3),
                                       name.end(), [](unsigned char c) { return std::isdigit(c); });
    if (countOnly) name.erase(at);
}

bool IsLowShadowAdreno(int model) {
    if (model >= 500) return true;
    return model >= 400 && model != 405 && model != 418 && model != 420 && model != 430;
}

bool IsLowShadowMali(int model) {
    if (model >= 800) return true;
    return model >= 700 && model != 720 && model != 760;
}

// Runs are counted until the stopwatch first reads this or more.
constexpr int64_t IMAGE_TEST_DURATION_MS = 5000;

template <class Effect>
int32_t MeasureImageTest(const ImageTestArgs& args) {
    if (!lumo::gfx::GetDeviceInfo().supportsComputeShaders) return 0;
    // Built before the clock starts, so setup is not timed, and outside the try, so a missing
    // kernel's exception reaches the caller.
    Effect effect(args.shader, args.texture);
    lumo::Stopwatch stopwatch;
    stopwatch.Start();
    int32_t count = 0;
    try {
        do {
            effect.Run();
            ++count;
        } while (stopwatch.ElapsedMilliseconds() < IMAGE_TEST_DURATION_MS);
    } catch (const std::exception& error) {
        // The failed run is not counted, but those before it still score over the time elapsed.
        DebugLog::logError(error.what());
    }
    stopwatch.Stop();
    const int64_t elapsed = stopwatch.ElapsedMilliseconds();
    if (elapsed == 0) return 0;
    // Whole runs per second, cut off: 150 runs in 5012 ms give 29.9, so 29.
    return static_cast<int32_t>(count * 1000.0 / static_cast<double>(elapsed));
}

}  // namespace

Benchmark& Benchmark::Instance() {
    // The acquire load pairs with the release store below, so a caller that skips the lock sees a
    // fully built object.
    if (Benchmark* existing = instance.load(std::memory_order_acquire)) return *existing;
    const std::lock_guard lock(instanceLock);
    // Looked at again under the lock, as another thread may have created it in the meantime; the
    // mutex gives the ordering, so relaxed is enough.
    Benchmark* created = instance.load(std::memory_order_relaxed);
    if (!created) {
        created = new Benchmark();
        instance.store(created, std::memory_order_release);
    }
    return *created;
}

int32_t Benchmark::LoadScore(std::string_view path) {
    scoreFile = std::string(path);
    return BenchmarkLib::LoadScore(path);
}

void Benchmark::UpdateScore(TestingItem item, std::string_view path, int32_t score) {
    BenchmarkLib::LoadScore(path);
    BenchmarkLib::SaveScore(static_cast<int32_t>(item), score);
    BenchmarkLib::WriteScore(path);
}

void Benchmark::ResetScoreFile(std::string_view path) {
    BenchmarkLib::LoadScore(path);
    BenchmarkLib::ResetScore();
    BenchmarkLib::WriteScore(path);
}

void Benchmark::WriteScore() {
    if (scoreFile) BenchmarkLib::WriteScore(*scoreFile);
}

void Benchmark::Finish(std::string_view path) {
    // Finished before the write so that the file gets the final state; the write goes to the path
    // of the last LoadScore, not to the parameter.
    BenchmarkLib::FinishScore();
    WriteScore();
    const std::string file(path);
    BenchmarkLib::FinishCallBack(file, file + "1", file + "2");
}

bool Benchmark::IsLowShadow() {
    // -1 means undecided. Below, a yes is stored as 1; a no leaves -1, so it is worked out again
    // on the next call.
    if (lowShadow != -1) return lowShadow > 0;
    if (BenchmarkLib::IsLowMemory() == 0) return false;
    const lumo::gfx::DeviceInfo& device = lumo::gfx::GetDeviceInfo();
    const std::string vendor = Lowered(device.graphicsDeviceVendor);
    std::string name = Lowered(device.graphicsDeviceName);
    if (vendor.find("qualcomm") != std::string::npos) {
        EraseAll(name, "adreno (tm) ");
        const std::optional<int> model = ParseInt(name);
        if (model && IsLowShadowAdreno(*model)) lowShadow = 1;
    } else if (vendor.find("arm") != std::string::npos) {
        // The longer prefix goes first: "mali-t880 mp12" becomes "880 mp12" and then 880, whereas
        // removing "mali-" first would leave "t880", which is no number.
        EraseAll(name, "mali-t");
        EraseAll(name, "mali-");
        CutCoreCount(name);
        const std::optional<int> model = ParseInt(name);
        if (model && IsLowShadowMali(*model)) lowShadow = 1;
    } else {
        lowShadow = 1;
    }
    return lowShadow > 0;
}

int32_t Benchmark::TestImageBlur(const ImageTestArgs& args) {
    return MeasureImageTest<Image::BlurEffectCompute>(args);
}

int32_t Benchmark::TestImageFishEye(const ImageTestArgs& args) {
    return MeasureImageTest<Image::FishEyeEffectCompute>(args);
}

namespace {

template <class T>
T ArgumentAt(std::span<const TestArgument> args, std::size_t index) {
    // A missing argument, or one of another type, becomes a null pointer for the image tests.
    if (index >= args.size()) return T{};
    const T* value = std::get_if<T>(&args[index]);
    return value ? *value : T{};
}

bool RunsInTheLibrary(TestingItem item) {
    const auto value = static_cast<int32_t>(item);
    return (value >= static_cast<int32_t>(TestingItem::TESTING_RAM_SPEED) &&
            value <= static_cast<int32_t>(TestingItem::TESTING_STORAGE)) ||
           item == TestingItem::TESTING_IMG_DECODE || item == TestingItem::TESTING_RANDOM_IO ||
           item == TestingItem::TESTING_SEQUENCE_IO;
}

}  // namespace

int32_t Benchmark::Test(TestingItem item, std::span<const TestArgument> args) {
    int32_t result = 0;
    if (RunsInTheLibrary(item)) {
        const std::string* path = args.empty() ? nullptr : std::get_if<std::string>(&args.front());
        result = BenchmarkLib::Benchmark(static_cast<int32_t>(item),
                                         path ? BenchmarkLib::Text(*path) : std::nullopt);
    } else if (item == TestingItem::TESTING_IMG_FISHEYE || item == TestingItem::TESTING_IMG_BLUR) {
        const ImageTestArgs image{.shader = ArgumentAt<lumo::gfx::ComputeProgram*>(args, 0),
                                  .texture = ArgumentAt<const lumo::gfx::Texture*>(args, 1)};
        result = item == TestingItem::TESTING_IMG_FISHEYE ? TestImageFishEye(image)
                                                          : TestImageBlur(image);
    }
    if (result > 0) return result;
    // 32-bit product, as the suite has always scaled failures.
    const auto scaled = static_cast<int32_t>(static_cast<uint32_t>(result) * 1000u);
    // Only zero and negative results get here; the cast cuts towards zero, so -2 becomes -2000,
    // then -1999.5, then -1999, and 0 stays 0.
    return static_cast<int32_t>(static_cast<double>(scaled) + 0.5);
}

}  // namespace Kestrum::Benchmark
