/*
 * Checks how configuration text becomes options and how option text becomes booleans, floats and
 * integers. Single lines go through ProcessLine and whole files through Parse; both fill the one
 * static options map, which the tests compare as a whole, so a stray entry fails as surely as a
 * missing one. The conversions are checked by result and by what they log, and again under locales
 * that write a decimal comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <string>
#include <vector>

#include "../run/RunFixture.h"
#include "engine/core/Error.h"
#include "support/LogCapture.h"
#include "text_ui/ConfigFileParser.h"

namespace {

using Kestrum::Benchmark::ConfigFileParser;
using Options = std::map<std::string, std::string, std::less<>>;

class ConfigFileParserTest : public ::testing::Test {
protected:
    // The map is static and outlives each test, so it is emptied on both sides: entries from
    // elsewhere would break the whole-map comparisons here, and entries from here could reach
    // other tests.
    ConfigFileParserTest() { ConfigFileParser::options.clear(); }
    ~ConfigFileParserTest() override { ConfigFileParser::options.clear(); }

    std::string Write(const char* name, const std::string& bytes) {
        // Binary mode keeps \r\n and the byte order mark as given. The temporary stream closes at
        // the end of this statement, so the file is complete before its path is returned.
        std::ofstream(folder.path / name, std::ios::binary) << bytes;
        return folder.File(name);
    }

    lumo::test::TemporaryDirectory folder;
    lumo::test::LogCapture log;
};

TEST_F(ConfigFileParserTest, EachLineIsUpperCasedSplitTrimmedAndStrippedOfQuotesAndRemarks) {
    struct Case {
        const char* what;
        std::vector<const char*> lines;
        Options expected;
    };
    // The text after a second "=" is dropped even inside quotes, so "a=b" leaves A. A value that
    // is empty once its remark is gone makes no entry at all.
    const std::vector<Case> cases = {
        {"a remark line, whatever follows", {"// width = 1920"}, {}},
        {"white space only: no \"=\"", {" \t  "}, {}},
        {"an empty line", {""}, {}},
        {"no \"=\"", {"fullscreen"}, {}},
        {"a remark after the value", {"Quality = high   // the best"}, {{"QUALITY", "HIGH"}}},
        {"a quoted value holding \"=\"", {"title = \"a=b\""}, {{"TITLE", "A"}}},
        {"quotes go, the spaces inside stay", {"name=\" Salt mere \""}, {{"NAME", " SALT MERE "}}},
        {"a value that begins with a remark", {"scene = // Demo"}, {}},
        {"the later line wins", {"speed = 1", "Speed = 2", "speed = 3"}, {{"SPEED", "3"}}},
        {"keys differing in more than case", {"a b = 1", "ab = 2"}, {{"A B", "1"}, {"AB", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigFileParser::options.clear();
        for (const char* line : c.lines) ConfigFileParser::ProcessLine(line);
        EXPECT_EQ(ConfigFileParser::options, c.expected);
    }
    // Lines that yield no option are passed over silently.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigFileParserTest, ConversionsReadTheirWordsAndNumbersAndLogWhatTheyCannot) {
    struct Case {
        const char* text;
        bool asBool;
        float asFloat;
        int32_t asInt;
        const char* fails;  // b, f, i: the conversions that log and yield false or 0
    };
    // 2147483648 is one past the largest int32_t: it reads as a float, but as an int it logs and
    // gives 0 instead of wrapping. "1,5" fails as a whole; its leading 1 is not taken.
    const std::vector<Case> cases = {
        {"true", true, 0, 0, "fi"},
        {"TRUE", true, 0, 0, "fi"},
        {" fAlSe ", false, 0, 0, "fi"},
        {"1.5", false, 1.5f, 0, "bi"},
        {" -2.25e1 ", false, -22.5f, 0, "bi"},
        {"+8", false, 8.0f, 8, "b"},
        {"-2147483648", false, -2147483648.0f, INT32_MIN, "b"},
        {"2147483648", false, 2147483648.0f, 0, "bi"},
        {"1,5", false, 0, 0, "bfi"},
        {"yes", false, 0, 0, "bfi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        // The three calls run in the order in which the expected messages are built below, since
        // the logged texts are compared as a sequence. The messages quote the text untrimmed,
        // spaces included.
        EXPECT_EQ(ConfigFileParser::ConfigStringToBool(c.text), c.asBool);
        EXPECT_EQ(ConfigFileParser::ConfigStringToFloat(c.text), c.asFloat);
        EXPECT_EQ(ConfigFileParser::ConfigStringToInt(c.text), c.asInt);
        std::vector<std::string> expected;
        const std::string fails = c.fails;
        if (fails.find('b') != std::string::npos)
            expected.push_back(std::string(" Unable to convert to boolean:") + c.text);
        if (fails.find('f') != std::string::npos)
            expected.push_back(std::string(" Unable to convert to float:") + c.text);
        if (fails.find('i') != std::string::npos)
            expected.push_back(std::string(" Unable to convert to int:") + c.text);
        EXPECT_EQ(log.Texts(lumo::LogChannel::Info), expected);
        // The total over all channels equals the Info count, so nothing was logged on another
        // channel.
        EXPECT_EQ(log.Lines().size(), expected.size());
    }
}

// A decimal comma and a dot for thousands, as German writes numbers.
class CommaDecimal : public std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" is the character with value 3, meaning groups of three digits; the digit "3" would mean
    // groups of 51.
    std::string do_grouping() const override { return "\3"; }
};

// The C and C++ locales as they were, back when the test ends.
class LocaleGuard {
public:
    // A null name only queries the locale. The result is copied into a string because a later
    // setlocale call may overwrite the buffer it points to.
    LocaleGuard() : cNumeric(std::setlocale(LC_NUMERIC, nullptr)) {}
    ~LocaleGuard() {
        std::setlocale(LC_NUMERIC, cNumeric.c_str());
        std::locale::global(cpp);
    }

private:
    std::string cNumeric;
    // A default-constructed std::locale is a snapshot of the global one at that moment, so the
    // guard must be made before a test changes it.
    std::locale cpp;
};

// "1.000" tells the readings apart: with the dot as decimal point it is 1 as a float and no int,
// while with the dot as thousands separator it would be 1000.
void ExpectNumbersReadAsInTheCLocale() {
    EXPECT_EQ(ConfigFileParser::ConfigStringToFloat("1.5"), 1.5f);
    EXPECT_EQ(ConfigFileParser::ConfigStringToFloat("1,5"), 0.0f);
    EXPECT_EQ(ConfigFileParser::ConfigStringToFloat("1.000"), 1.0f);
    EXPECT_EQ(ConfigFileParser::ConfigStringToInt("1.000"), 0);
    EXPECT_EQ(ConfigFileParser::ConfigStringToInt("1234"), 1234);
}

TEST_F(ConfigFileParserTest, NumbersReadAlikeUnderACommaDecimalCppLocale) {
    const LocaleGuard restore;
    // The new locale owns the facet and deletes it with its last reference, so the bare new needs
    // no delete.
    std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    ExpectNumbersReadAsInTheCLocale();
}

TEST_F(ConfigFileParserTest, NumbersReadAlikeUnderAnInstalledCommaDecimalLocale) {
    const LocaleGuard restore;
    bool found = false;
    // Locale names differ between systems. setlocale returns null and changes nothing for a name
    // that is not installed, so the loop goes on to the first one that really has a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',') {
            found = true;
            break;
        }
    // The skip returns from the test, and the guard still restores the locale.
    if (!found) GTEST_SKIP() << "no comma-decimal locale is installed";
    ExpectNumbersReadAsInTheCLocale();
}

TEST_F(ConfigFileParserTest, AFileIsReadLineByLineInOrder) {
    // Mixes a byte order mark, both line endings, an empty line and a last line without a newline.
    // The \xBF escape ends at the w only because w is no hex digit; a first key starting with a to
    // f would be swallowed by it.
    const std::string file = Write("demo.cfg",
                                   "\xEF\xBB\xBFwidth = 1920\r\n"
                                   "// height = 720\r\n"
                                   "height = 1080\n"
                                   "\n"
                                   "width = 2400");
    ConfigFileParser::Parse(file);
    EXPECT_EQ(ConfigFileParser::options, (Options{{"WIDTH", "2400"}, {"HEIGHT", "1080"}}));
    // Without a file name nothing is read and the options stay as they were.
    ConfigFileParser::Parse(std::nullopt);
    EXPECT_EQ(ConfigFileParser::options.size(), 2u);
}

TEST_F(ConfigFileParserTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
    // An entry from before the failures, to show at the end that a failed Parse leaves the map
    // alone.
    ConfigFileParser::ProcessLine("kept = yes");
    // Unlike missing.cfg this path exists, but it is a directory and has no lines to read.
    std::filesystem::create_directory(folder.path / "folder.cfg");
    for (const std::string& file : {folder.File("missing.cfg"), folder.File("folder.cfg")}) {
        SCOPED_TRACE(file);
        try {
            ConfigFileParser::Parse(file);
            ADD_FAILURE() << "reading " << file << " must fail";
        } catch (const lumo::Error& error) {
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(ConfigFileParser::options, (Options{{"KEPT", "YES"}}));
}

}  // namespace
