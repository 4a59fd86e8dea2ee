/*
 * Checks the integer key-value store that Settings keeps in memory and writes to a text file of
 * key=value lines. Set and delete calls change only memory until Save writes the file, and Reload
 * replaces memory with what the file holds. Each test works in its own temporary directory, and
 * many compare the file's exact text. The later tests cover damaged lines, special files in place
 * of the settings file, and keys the format cannot hold.
 */
#include "engine/core/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "support/LogCapture.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time apart, and remove_all
    // clears leftovers of an earlier run. Settings is shared by the whole process, so Reload must
    // come after the path is set to drop the previous test's values.
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        directory =
            fs::temp_directory_path() / ("lumo-settings-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(directory);
        Application::SetPersistentDataPath(directory.string());
        Settings::Reload();
    }
    void TearDown() override {
        Application::ResetForTests();
        fs::remove_all(directory);
    }

    fs::path File() const { return directory / Settings::FILE_NAME; }

    // Returns the raw text, line ends included; a file that cannot be opened gives an empty
    // string.
    std::string FileText() const {
        std::ifstream in(File());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The directory must exist by then, as an ofstream creates the file but not its folder.
    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }

    fs::path directory;
};

TEST_F(SettingsTest, ValuesSurviveSaveAndReload) {
    EXPECT_FALSE(Settings::HasKey("ScreenWidth")) << "a missing file is an empty store";
    Settings::SetInt("ScreenWidth", 1920);
    Settings::SetInt("scree_height", -1);
    // The lowest value has no positive counterpart: 2147483648 does not fit an int32_t before the
    // sign is applied.
    Settings::SetInt("lowest", std::numeric_limits<int32_t>::min());
    Settings::SetInt("gone", 3);
    Settings::DeleteKey("gone");
    Settings::Save();
    // Lines are sorted by byte value, not by insertion, so the capital S comes before the
    // lower-case l and s.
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
    // Reading a skipped key must not log again; the count below would become five.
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
    // A default-constructed directory_iterator marks the end, so this collects every entry, and a
    // leftover temporary would make a second one.
    std::vector<fs::path> entries(fs::directory_iterator(directory), fs::directory_iterator{});
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0], File());
    EXPECT_EQ(FileText(), "a=2\n");
}

TEST_F(SettingsTest, LinesEndInLfOrCrLfAndKeysTheFileCannotHoldAreSkippedEscaped) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; a plain literal would end at the first. The value 720 is
    // valid, so the first line is refused for its key alone, and the key must not be cut to Sc.
    WriteFile("Sc\0\0\0\0Wid0eight=720\nwindows=1\r\nbell\a\x1b[2J 5\r\n"s);
    test::LogCapture log;
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("windows"), 1);
    EXPECT_FALSE(Settings::HasKey("Sc"));
    const auto errors = log.Texts(LogChannel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(": Sc\\x00\\x00\\x00\\x00Wid0eight=720"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find(": bell\\x07\\x1b[2J 5"), std::string::npos) << errors[1];
    Settings::Save();
    // The CRLF read from the file is written back as a bare LF, and the skipped lines are gone.
    EXPECT_EQ(FileText(), "windows=1\n");
}

TEST_F(SettingsTest, AFileThatIsNotARegularOneIsNeitherWaitedForNorFollowedOnSave) {
    fs::create_directories(directory);
    const fs::path target = directory / "target";
    std::ofstream(target) << "keep=1\n";
    // A FIFO is neither read nor replaced: saving fails, naming it.
    ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
    {
        test::LogCapture log;
        // Opening a FIFO for reading normally blocks until a writer appears, so returning at all
        // is part of this check.
        Settings::Reload();
        EXPECT_TRUE(log.Contains(LogChannel::Error, "not a regular file"));
    }
    Settings::SetInt("a", 1);
    try {
        Settings::Save();
        ADD_FAILURE() << "saved over a FIFO";
    } catch (const RefusedTarget& refused) {
        EXPECT_EQ(refused.what(),
                  "Settings: refused " + File().string() + ": it exists and is not a regular file");
    }
    // symlink_status does not follow links, so it describes the entry itself, here and for the
    // replaced link below.
    EXPECT_EQ(fs::symlink_status(File()).type(), fs::file_type::fifo);

    // A link to an endless device is not read, and saving replaces the link.
    fs::remove(File());
    // Reading /dev/zero never reaches an end, so the file type has to be checked before its
    // content is read.
    fs::create_symlink("/dev/zero", File());
    {
        test::LogCapture log;
        Settings::Reload();
        EXPECT_TRUE(log.Contains(LogChannel::Error, "not a regular file"));
    }
    Settings::SetInt("a", 1);
    Settings::Save();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));
    EXPECT_EQ(FileText(), "a=1\n");

    // A link to a regular file is read, and saving replaces the link, not its target.
    fs::remove(File());
    fs::create_symlink(target, File());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("keep"), 1);
    Settings::SetInt("keep", 2);
    Settings::Save();
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep=1\n");
    EXPECT_EQ(FileText(), "keep=2\n");

    // The save above left a regular file here, so this does not write through to target. It is one
    // line of 71680 bytes without an equals sign, and the message shows that its size was refused,
    // not its syntax.
    std::ofstream(File()) << std::string(70 * 1024, '1');
    test::LogCapture log;
    Settings::Reload();
    EXPECT_TRUE(log.Contains(LogChannel::Error, "larger than"));
}

TEST_F(SettingsTest, KeysThatWouldBreakTheFileAreRefused) {
    using namespace std::string_view_literals;
    // An equals sign would end the key early, a line break would split the line, and an empty key
    // would give a line that loading skips. The sv suffix keeps the zero byte in the key, so its
    // size is 3 and not 1.
    for (const std::string_view key : {"a=b"sv, "a\nb"sv, "a\rb"sv, "a\0b"sv, ""sv}) {
        EXPECT_THROW(Settings::SetInt(key, 1), Error) << key.size();
        EXPECT_FALSE(Settings::HasKey(key));
    }
}

}  // namespace
}  // namespace lumo
