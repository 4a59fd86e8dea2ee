/*
 * Calls the native score library through function pointers looked up by name at run time. Each
 * wrapper runs its steps inside Guarded: Resolve finds the entry point, CText makes the texts
 * NUL-terminated, and the call follows. The two wrappers that get a text back go through
 * ReturnedText, which copies it and returns the library's own to it. The loaded library and the
 * pointers found so far are shared by the wrappers in the one Binding that Bound holds, and
 * ResetForTests empties it.
 */
#include "run/BenchmarkLib.h"

#include <memory>
#include <unordered_map>

#include "engine/host/NativeLibrary.h"

namespace Kestrum::Benchmark {
namespace {

// The entry points' C signatures; texts are NUL-terminated UTF-8.
using BenchmarkFn = int32_t (*)(int32_t, const char*);
using TextToIntFn = int32_t (*)(const char*);
using TextFn = void (*)(const char*);
using NoArgumentFn = void (*)();
using SaveScoreFn = void (*)(int32_t, int32_t);
using IntToIntFn = int32_t (*)(int32_t);
using TextToTextFn = const char* (*)(const char*);
using SaveDataFn = int32_t (*)(const char*, const char*);
using IntResultFn = int32_t (*)();
using ThreeTextsFn = void (*)(const char*, const char*, const char*);

// The library and the pointers into it belong together: a pointer is of use only while the library
// it came from stays loaded. The map's keys are views, so a name passed to Resolve must outlive
// the map; the wrappers pass string literals.
struct Binding {
    std::shared_ptr<lumo::host::NativeLibrary> library;
    std::unordered_map<std::string_view, void*> entryPoints;
};

Binding& Bound() {
    static Binding binding;
    return binding;
}

// Throws when the library or the entry point is missing; a failure is not remembered.
template <class Fn>
Fn Resolve(std::string_view name) {
    Binding& binding = Bound();
    auto found = binding.entryPoints.find(name);
    if (found != binding.entryPoints.end()) return reinterpret_cast<Fn>(found->second);
    // Load may throw before anything is stored, and Symbol before the emplace below, which is why
    // a failed lookup leaves no entry.
    if (!binding.library) binding.library = lumo::host::NativeLibrary::Load(BenchmarkLib::DLL_NAME);
    void* symbol = binding.library->Symbol(std::string(name).c_str());
    binding.entryPoints.emplace(name, symbol);
    return reinterpret_cast<Fn>(symbol);
}

// A text's NUL-terminated copy for the duration of one call.
class CText {
public:
    // An absent text stays a null pointer, while an empty one becomes a pointer to a lone NUL, so
    // the library can tell them apart.
    explicit CText(BenchmarkLib::Text text) {
        if (text) copy.emplace(*text);
    }
    const char* Get() const { return copy ? copy->c_str() : nullptr; }

private:
    std::optional<std::string> copy;
};

// Copies a text the library returned and hands it back to the library, even if copying fails.
std::optional<std::string> TakeText(const char* text, TextFn freeData) {
    if (!text) return std::nullopt;
    // The destructor runs after the return value has been built, and also when building it throws,
    // so the library's text is released once on either path.
    struct HandBack {
        const char* text;
        TextFn freeData;
        ~HandBack() { freeData(text); }
    } handBack{text, freeData};
    return std::string(text);
}

// Exceptions must not leave the wrappers, and noexcept would end the process if one did, so
// everything that can throw belongs inside body. The failure value also fixes the result type:
// Guarded(0, ...) returns int.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// Picked by the single argument, for wrappers with nothing to return; a failure just ends the body
// early.
template <class Body>
void Guarded(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

std::optional<std::string> ReturnedText(std::string_view entryPoint, BenchmarkLib::Text argument) {
    return Guarded(std::optional<std::string>(), [&] {
        // Both first, so that a text is never taken without the means to hand it back.
        const auto get = Resolve<TextToTextFn>(entryPoint);
        const auto freeData = Resolve<TextFn>("example_freeData");
        const CText text(argument);
        return TakeText(get(text.Get()), freeData);
    });
}

}  // namespace

int32_t BenchmarkLib::Benchmark(int32_t type, Text path) {
    return Guarded(0, [&] {
        const auto run = Resolve<BenchmarkFn>("kestrum_benchmark");
        const CText text(path);
        return run(type, text.Get());
    });
}

int32_t BenchmarkLib::LoadScore(Text scoreFile) {
    return Guarded(0, [&] {
        const auto load = Resolve<TextToIntFn>("example_loadScores");
        const CText text(scoreFile);
        return load(text.Get());
    });
}

void BenchmarkLib::WriteScore(Text scoreFile) {
    Guarded([&] {
        const auto write = Resolve<TextFn>("example_writeScores");
        const CText text(scoreFile);
        write(text.Get());
    });
}

void BenchmarkLib::SaveScore(int32_t uid, int32_t score) {
    Guarded([&] { Resolve<SaveScoreFn>("example_saveScore")(uid, score); });
}

void BenchmarkLib::ResetScore() {
    Guarded([] { Resolve<NoArgumentFn>("example_resetScores")(); });
}

void BenchmarkLib::FinishScore() {
    Guarded([] { Resolve<NoArgumentFn>("example_finishScores")(); });
}

// A score of 0 and a failed call look the same to the caller.
int32_t BenchmarkLib::GetScore(int32_t uid) {
    return Guarded(0, [&] { return Resolve<IntToIntFn>("example_getScore")(uid); });
}

std::optional<std::string> BenchmarkLib::GetData(Text rawData) {
    return ReturnedText("example_getData", rawData);
}

std::optional<std::string> BenchmarkLib::LoadData(Text dataFile) {
    return ReturnedText("example_loadData", dataFile);
}

int32_t BenchmarkLib::SaveData(Text dataFile, Text data) {
    return Guarded(-1, [&] {
        const auto save = Resolve<SaveDataFn>("example_saveData");
        // Both copies live to the end of the lambda, past the library's return.
        const CText file(dataFile);
        const CText text(data);
        return save(file.Get(), text.Get());
    });
}

int32_t BenchmarkLib::IsLowMemory() {
    return Guarded(0, [] { return Resolve<IntResultFn>("example_isLowMemory")(); });
}

void BenchmarkLib::FinishCallBack(Text path, Text data1, Text data2) {
    Guarded([&] {
        const auto finish = Resolve<ThreeTextsFn>("example_finishCallBack");
        const CText pathText(path);
        const CText data1Text(data1);
        const CText data2Text(data2);
        finish(pathText.Get(), data1Text.Get(), data2Text.Get());
    });
}

void BenchmarkLib::StartCallBack(Text data) {
    Guarded([&] {
        const auto start = Resolve<TextFn>("kestrum_startCallBack");
        const CText text(data);
        start(text.Get());
    });
}

void BenchmarkLib::ResetForTests() { Bound() = Binding{}; }

}  // namespace Kestrum::Benchmark
