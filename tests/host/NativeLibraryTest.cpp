/*
 * Loads a shared library by its bare name and checks where it is looked for and how failures are
 * worded. The fixture places a symlink to the system's zlib in a scratch directory; the first test
 * makes that the library directory, the second only the current directory. The library directory
 * is set through static calls, so TearDown resets it before the scratch directory is deleted.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Error.h"
#include "engine/host/NativeLibrary.h"

namespace {

namespace fs = std::filesystem;
using lumo::host::NativeLibrary;

// A scratch library directory holding libsample.so (the system's zlib under our name).
class NativeLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(directory);
        // A symlink can be created even if its target does not exist, so a system without zlib at
        // this path fails later, in Load.
        fs::create_symlink("/lib/x86_64-linux-gnu/libz.so.1", directory / "libsample.so");
    }
    void TearDown() override {
        NativeLibrary::SetLibraryDirectory({});
        fs::remove_all(directory);
    }
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path directory =
        fs::temp_directory_path() / ("lumo-native-" + std::to_string(getpid()));
};

std::string FailureOf(auto&& action) {
    try {
        action();
    } catch (const lumo::Error& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(NativeLibraryTest, LoadsByNameFromTheLibraryDirectoryAndResolvesEntryPoints) {
    NativeLibrary::SetLibraryDirectory(directory.string());
    auto library = NativeLibrary::Load("sample");
    EXPECT_EQ(library->Path(), (directory / "libsample.so").string());
    EXPECT_NE(library->Symbol("zlibVersion"), nullptr);
    EXPECT_EQ(FailureOf([&] { library->Symbol("example_saveScore"); }),
              "native library " + library->Path() + " has no entry point 'example_saveScore'");
}

TEST_F(NativeLibraryTest, NeverLoadsFromTheCurrentDirectoryOrAPath) {
    const fs::path previous = fs::current_path();
    fs::current_path(directory);  // libsample.so is right here, but not in the player's directory
    const std::string missing = FailureOf([] { NativeLibrary::Load("sample"); });
    // Restored before any check, and before TearDown deletes the directory that was current.
    fs::current_path(previous);
    EXPECT_NE(missing.find("cannot load native library 'sample' from " +
                           NativeLibrary::LibraryDirectory() + "/libsample.so"),
              std::string::npos)
        << missing;
    EXPECT_EQ(FailureOf([] { NativeLibrary::Load("../sample"); }),
              "native library name '../sample' is not a plain name");
}

}  // namespace
