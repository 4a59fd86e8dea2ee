/*
 * Checks how display texts are found: which language's table is chosen, where a table is loaded
 * from, and what a lookup gives when a table or an id is missing. The fixture points the streaming
 * assets at a temporary directory, where tests write their own tables, and overrides the device's
 * language. Tables stay loaded between lookups in static state, so tests reset it to replace a
 * loaded table. The last test leaves the fixture out and checks the shipped tables.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "../run/RunFixture.h"
#include "engine/core/Application.h"
#include "engine/gfx/DeviceInfo.h"
#include "support/ScriptedHost.h"
#include "text_ui/Localization.h"

namespace {

using Kestrum::Benchmark::Localization;
using Kestrum::Benchmark::ScoreItem;
using Kestrum::Benchmark::TestingItem;

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        std::filesystem::create_directory(assets.path / "lang");
        lumo::Application::SetStreamingAssetsPath(assets.path.string());
        Localization::ResetForTests();
    }
    // The overrides are process-wide and are dropped here, whether or not the test set them;
    // assets is a member, so its directory outlives this body.
    ~LocalizationTest() override {
        Localization::ResetForTests();
        lumo::Application::SetStreamingAssetsPath("");
        lumo::Application::SetPlatformOverride(std::nullopt);
        lumo::gfx::SetDeviceOverride(std::nullopt);
    }
    void Table(const char* file, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the next lookup.
        std::ofstream(assets.path / "lang" / file) << json;
    }
    static void SpeakLanguage(const char* language) {
        lumo::gfx::DeviceInfo device;
        device.systemLanguage = language;
        lumo::gfx::SetDeviceOverride(device);
    }
    lumo::test::TemporaryDirectory assets;
};

// No fr.json exists, so French gets English; zh maps to cn.json. An id the table lacks gives an
// empty text, not the id.
TEST_F(LocalizationTest, TheSystemLanguageChoosesTheTableAndEnglishIsTheFallback) {
    Table("en.json", R"({"BID_IMG_Blur": "Image Blur"})");
    Table("cn.json", R"({"BID_IMG_Blur": "图像模糊"})");
    SpeakLanguage("fr");
    EXPECT_EQ(Localization::GetString(TestingItem::TESTING_IMG_BLUR), "Image Blur");
    Localization::ResetForTests();
    SpeakLanguage("zh");
    EXPECT_EQ(Localization::GetString(TestingItem::TESTING_IMG_BLUR), "图像模糊");
    Localization::ResetForTests();
    SpeakLanguage("zh-Hant");  // no tw.json here: English
    EXPECT_EQ(Localization::GetString("BID_IMG_Blur"), "Image Blur");
    EXPECT_EQ(Localization::GetString("BID_Unknown"), "");
}

TEST_F(LocalizationTest, WithoutAnyTableEveryLookupIsEmpty) {
    SpeakLanguage("en");
    EXPECT_EQ(Localization::GetString(TestingItem::TESTING_IMG_FISHEYE), "");
    EXPECT_EQ(Localization::GetInstance().LoadResources(Localization::LANGUAGE_ENGLISH), nullptr);
    Table("en.json", R"({"BID_IMG_Fisheye": "Fish-Eye Lens"})");  // tried again next time
    EXPECT_EQ(Localization::GetString(TestingItem::TESTING_IMG_FISHEYE), "Fish-Eye Lens");
}

TEST_F(LocalizationTest, ItemsWithoutADisplayNameLookUpTheEmptyId) {
    Table("en.json", R"({"": "not a name", "SID_ALL": "Total Score"})");
    SpeakLanguage("en");
    // The first two are real items without an id; 999 names no enumerator, and gets the empty id
    // as well.
    EXPECT_EQ(Localization::IdOf(TestingItem::TESTING_CINDERMILL), "");
    EXPECT_EQ(Localization::IdOf(ScoreItem::SCORE_UX_UI), "");
    EXPECT_EQ(Localization::IdOf(static_cast<TestingItem>(999)), "");
    EXPECT_EQ(Localization::GetString(ScoreItem::SCORE_TOTAL), "Total Score");
}

TEST_F(LocalizationTest, OnlyAJsonObjectIsATableAndOnlyStringsAreTexts) {
    SpeakLanguage("en");
    // An array, a bare string, a truncated object and a number: being valid JSON is not enough.
    for (const char* notATable : {"[\"BID_XML\"]", "\"BID_XML\"", "{\"BID_XML\": ", "42"}) {
        Table("en.json", notATable);
        Localization::ResetForTests();
        EXPECT_EQ(Localization::GetInstance().LoadResources(Localization::LANGUAGE_ENGLISH),
                  nullptr)
            << notATable;
    }
    // A value of the wrong type drops only its own entry, so BID_FFT is still found. No reset is
    // needed here, because the failed load before it left nothing loaded.
    Table("en.json", R"({"BID_XML": 7, "BID_Json": null, "BID_MAP": {"a": 1}, "BID_FFT": "FFT"})");
    EXPECT_EQ(Localization::GetString("BID_XML"), "");
    EXPECT_EQ(Localization::GetString("BID_Json"), "");
    EXPECT_EQ(Localization::GetString("BID_MAP"), "");
    EXPECT_EQ(Localization::GetString("BID_FFT"), "FFT");
}

TEST_F(LocalizationTest, OnAndroidTheHostIsAskedOncePerLanguageBeforeTheFile) {
    lumo::Application::SetPlatformOverride(lumo::RuntimePlatform::Android);
    // File and host give different texts, so the result shows which one was used.
    Table("en.json", R"({"BID_Gobang": "from the file"})");
    lumo::test::ScriptedHost host;
    host.Answer("getJson", std::string(R"({"BID_Gobang": "from the host"})"));
    SpeakLanguage("de");
    EXPECT_EQ(Localization::GetString(TestingItem::TESTING_GOBANG), "from the host");
    EXPECT_EQ(Localization::GetString(TestingItem::TESTING_GOBANG), "from the host");
    // Two lookups, one call: the table from the host is kept. ASSERT stops the test before
    // Calls()[0] could read an empty vector.
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].arguments, (std::vector<lumo::host::HostArgument>{int32_t{10}}));

    Localization::ResetForTests();
    // Replaces the scripted answer, and the reset above makes the host be asked again; its failure
    // leads to the file.
    host.Fail("getJson");
    EXPECT_EQ(Localization::GetString(TestingItem::TESTING_GOBANG), "from the file");
}

// The shipped tables name every id, in each language.
TEST(LocalizationTables, EveryIdHasADisplayNameInEachLanguage) {
    const std::set<std::string> ids = {
        "SID_RAM",         "SID_CPU_MATH",      "SID_CPU_APP",      "SID_CPU_MULTI",
        "SID_UX_SEC",      "SID_UX_DATA",       "SID_UX_GAME",      "SID_UX_IMG",
        "SID_UX_IO",       "SID_3D_FERNHOLLOW", "SID_3D_BRINEFALL", "SID_3D_SALTMERE",
        "SID_ALL",         "BID_FFT",           "BID_GEMM",         "BID_RAM_Speed",
        "BID_MAP",         "BID_Chess",         "BID_RAM_Access",   "BID_HASH",
        "BID_PNG_Decode",  "BID_IMG_Decode",    "BID_IMG_Blur",     "BID_IMG_Fisheye",
        "BID_MultiThread", "BID_MultiTask",     "BID_RandomIO",     "BID_Storage",
        "BID_Database",    "BID_XML",           "BID_Json",         "BID_ChineseChess",
        "BID_Gobang",      "BID_Secure",        "BID_2D_Physics",   "BID_3D_Physics"};
    Localization::ResetForTests();
    Localization& localization = Localization::GetInstance();
    // All three pointers are used below, so loading one language must leave the tables of the
    // others in place.
    const auto* english = localization.LoadResources(Localization::LANGUAGE_ENGLISH);
    const auto* simplified = localization.LoadResources(Localization::LANGUAGE_CHINESE_SIMPLIFIED);
    const auto* traditional =
        localization.LoadResources(Localization::LANGUAGE_CHINESE_TRADITIONAL);
    ASSERT_TRUE(english && simplified && traditional);
    for (const auto* table : {english, simplified, traditional}) {
        std::set<std::string> named;
        for (const auto& [id, text] : *table)
            if (!text.empty()) named.insert(id);
        // Set equality finds extra ids as well as missing ones, and an id with an empty text
        // counts as missing.
        EXPECT_EQ(named, ids);
    }
    EXPECT_EQ(english->at("BID_IMG_Blur"), "Image Blur");
    EXPECT_EQ(simplified->at("BID_IMG_Blur"), "图像模糊");
    EXPECT_EQ(traditional->at("BID_IMG_Blur"), "影像模糊");
    Localization::ResetForTests();
}

}  // namespace
