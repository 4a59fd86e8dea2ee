#include "engine/core/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Error.h"
#include "support/LogCapture.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        directory = fs::temp_directory_path() /
                    ("lumo-settings-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(directory);
        Application::SetPersistentDataPath(directory.string());
        Settings::Reload();
    }
    void TearDown() override {
        Application::ResetForTests();
        fs::remove_all(directory);
    }

    fs::path File() const { return directory / Settings::FILE_NAME; }

    std::string FileText() const {
        std::ifstream in(File());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }

    fs::path directory;
};

TEST_F(SettingsTest, ValuesSurviveSaveAndReload) {
    EXPECT_FALSE(Settings::HasKey("ScreenWidth")) << "a missing file is an empty store";
    Settings::SetInt("ScreenWidth", 1920);
    Settings::SetInt("scree_height", -1);
    Settings::SetInt("lowest", std::numeric_limits<int32_t>::min());
    Settings::SetInt("gone", 3);
    Settings::DeleteKey("gone");
    Settings::Save();
    EXPECT_EQ(FileText(), "ScreenWidth=1920\nlowest=-2147483648\nscree_height=-1\n");

    Settings::SetInt("unsaved", 1);
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("ScreenWidth", 0), 1920);
    EXPECT_EQ(Settings::GetInt("scree_height", 0), -1);
    EXPECT_EQ(Settings::GetInt("lowest", 0), std::numeric_limits<int32_t>::min());
    EXPECT_FALSE(Settings::HasKey("gone"));
    EXPECT_FALSE(Settings::HasKey("unsaved"));
    EXPECT_EQ(Settings::GetInt("unsaved", 77), 77);

    Settings::DeleteAll();
    Settings::Save();
    Settings::Reload();
    EXPECT_FALSE(Settings::HasKey("ScreenWidth"));
}

TEST_F(SettingsTest, CorruptLinesAreSkippedAndLoggedOnce) {
    WriteFile("good=1\nno equals\n=3\nletters=12x\ntoo_big=99999999999\n\nlast=-2\n");
    test::LogCapture log;
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("good"), 1);
    EXPECT_EQ(Settings::GetInt("last"), -2);
    EXPECT_FALSE(Settings::HasKey("letters"));
    EXPECT_FALSE(Settings::HasKey("too_big"));
    Settings::GetInt("letters");

    const auto errors = log.Texts(LogChannel::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("line 2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(File().string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[3].find("too_big=99999999999"), std::string::npos) << errors[3];
}

TEST_F(SettingsTest, SaveReplacesTheFileAndLeavesNoTemporary) {
    Settings::SetInt("a", 1);
    Settings::Save();
    Settings::SetInt("a", 2);
    Settings::Save();
    std::vector<fs::path> entries(fs::directory_iterator(directory), fs::directory_iterator{});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], File());
    EXPECT_EQ(FileText(), "a=2\n");
}

TEST_F(SettingsTest, KeysThatWouldBreakTheFileAreRefused) {
    for (const char* key : {"a=b", "a\nb", "a\rb", ""}) {
        EXPECT_THROW(Settings::SetInt(key, 1), Error) << key;
        EXPECT_FALSE(Settings::HasKey(key));
    }
}

}  // namespace
}  // namespace lumo
