#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "../run/RunFixture.h"
#include "engine/core/Application.h"

namespace lumo::test {

// Built-in assets and the data directory in folders of their own, so that what a test records
// or saves never reaches the shipped assets or the user's recordings.
struct CameraDataFolders {
    CameraDataFolders() {
        std::filesystem::create_directory(assets.path / "data");
        Application::SetStreamingAssetsPath(assets.path.string());
        Application::SetPersistentDataPath(data.path.string());
    }
    ~CameraDataFolders() {
        Application::SetStreamingAssetsPath("");
        Application::SetPersistentDataPath("");
    }
    void WriteBuiltIn(const std::string& name, const std::string& json) const {
        std::ofstream(assets.path / "data" / (name + ".json")) << json;
    }

    TemporaryDirectory assets;
    TemporaryDirectory data;
};

}  // namespace lumo::test
