#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Quality.h"
#include "engine/core/Settings.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/host/NativeLibrary.h"
#include "run/Benchmark.h"
#include "run/BenchmarkLib.h"
#include "run/DebugLog.h"
#include "run/SceneSettings.h"

namespace lumo::test {

// A fresh directory for the life of the object.
struct TemporaryDirectory {
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumo-run-XXXXXX");
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make " << pattern;
        path = pattern;
    }
    ~TemporaryDirectory() { std::filesystem::remove_all(path); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }
    bool IsEmpty() const { return std::filesystem::is_empty(path); }

    std::filesystem::path path;
};

inline std::string ReadText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process-wide run state as a fresh process has it, settings and data in a directory of
// the test's own, and the real score library beside the test binary.
class RunState {
public:
    RunState() {
        Application::SetPersistentDataPath(data.path.string());
        Settings::Reload();
        Reset();
    }
    ~RunState() {
        Reset();
        Application::SetPersistentDataPath("");
    }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // Poses as a device whose system memory is (not) low, as the score library reads it.
    static void SetLowMemory(bool low) {
        ::setenv("KESTRUM_MEMTOTAL_MB", low ? "1024" : "16384", 1);
    }

    TemporaryDirectory data;

private:
    static void Reset() {
        using namespace Kestrum::Benchmark;
        SceneSettings::LoadType = SceneSettings::LOADTYPE_ALL;
        DebugLog::enable(false);
        Benchmark::Instance().lowShadow = -1;
        Benchmark::Instance().scoreFile.reset();
        host::NativeLibrary::SetLibraryDirectory("");
        BenchmarkLib::ResetForTests();
        QualitySettings::ResetForTests();
        gfx::SetDeviceOverride(std::nullopt);
        ::unsetenv("KESTRUM_MEMTOTAL_MB");
    }
};

}  // namespace lumo::test
