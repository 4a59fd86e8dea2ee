#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "scorelib/kestrum3d.h"

namespace lumo::test {
namespace {

// The file of the library the test binary links, or "" when it is not loaded.
std::string LibraryFile() {
    void* library = ::dlopen("libkestrum3d.so", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return "";
    link_map* map = nullptr;
    const std::string file = ::dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 ? map->l_name : "";
    ::dlclose(library);
    return file;
}

// The library is loaded by name and its entry points are looked up by name, so its dynamic
// symbol table is the contract: these sixteen and nothing else, not even the C++ runtime inside.
TEST(ScoreLibExportsTest, ExactlyTheSixteenEntryPoints) {
    const std::string file = LibraryFile();
    ASSERT_NE(file, "") << "the test binary links the library";
    const std::string command = "nm -D --defined-only '" + file + "'";
    FILE* nm = ::popen(command.c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::set<std::string> exported;
    char line[512];
    while (std::fgets(line, sizeof line, nm)) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        exported.insert(name);
    }
    ASSERT_EQ(::pclose(nm), 0) << command;

    const std::set<std::string> expected = {
        "kestrum_benchmark",     "example_loadScores",  "example_writeScores",
        "example_finishScores",  "example_resetScores", "example_saveScore",
        "example_getScore",      "example_getData",     "example_freeData",
        "example_saveData",      "example_loadData",    "kestrum_getString",
        "example_autoRun",       "example_isLowMemory", "example_finishCallBack",
        "kestrum_startCallBack",
    };
    EXPECT_EQ(exported, expected) << file;
}

// A host may load and unload the library many times; its own C++ runtime must go with it.
TEST(ScoreLibExportsTest, UnloadingFreesEverything) {
    const std::string file = LibraryFile();
    ASSERT_NE(file, "");
    // A copy under another name is loaded afresh, while the linked one stays.
    const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                       ("kestrum3d-reload-" + std::to_string(::getpid()) + ".so");
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    const auto cycle = [&] {
        void* library = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << ::dlerror();
        auto* load = reinterpret_cast<int (*)(const char*)>(::dlsym(library, "example_loadScores"));
        ASSERT_NE(load, nullptr);
        EXPECT_EQ(load((copy.string() + ".missing").c_str()), 0);
        ASSERT_EQ(::dlclose(library), 0);
    };
    // The first loads leave the loader's own bookkeeping behind, a few hundred bytes each.
    constexpr int CYCLES = 10;
    for (int i = 0; i < CYCLES; ++i) cycle();
    const size_t before = ::mallinfo2().uordblks;
    for (int i = 0; i < CYCLES; ++i) cycle();
    const size_t after = ::mallinfo2().uordblks;
    std::filesystem::remove(copy);
    EXPECT_LT(after, before + CYCLES * 1024) << "bytes left behind by " << CYCLES << " loads";
}

TEST(ScoreLibExportsTest, RunsNoneOfTheSuitesCpuTests) {
    for (const int type : {1, 12, 20, 25, 26}) EXPECT_EQ(kestrum_benchmark(type, "/tmp"), -1);
}

}  // namespace
}  // namespace lumo::test
