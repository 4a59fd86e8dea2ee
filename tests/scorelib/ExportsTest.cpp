#include <dlfcn.h>
#include <link.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "scorelib/kestrum3d.h"

namespace lumo::test {
namespace {

// The library is loaded by name and its entry points are looked up by name, so its dynamic
// symbol table is the contract: these sixteen and nothing else, not even the C++ runtime inside.
TEST(ScoreLibExportsTest, ExactlyTheSixteenEntryPoints) {
    void* library = ::dlopen("libkestrum3d.so", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the test binary links the library";
    link_map* map = nullptr;
    ASSERT_EQ(::dlinfo(library, RTLD_DI_LINKMAP, &map), 0);
    const std::string file = map->l_name;
    ::dlclose(library);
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
        "kestrum_benchmark",  "example_loadScores",     "example_writeScores",
        "example_finishScores", "example_resetScores",  "example_saveScore",
        "example_getScore",   "example_getData",        "example_freeData",
        "example_saveData",   "example_loadData",       "kestrum_getString",
        "example_autoRun",    "example_isLowMemory",    "example_finishCallBack",
        "kestrum_startCallBack",
    };
    EXPECT_EQ(exported, expected) << file;
}

TEST(ScoreLibExportsTest, RunsNoneOfTheSuitesCpuTests) {
    for (const int type : {1, 12, 20, 25, 26}) EXPECT_EQ(kestrum_benchmark(type, "/tmp"), -1);
}

}  // namespace
}  // namespace lumo::test
