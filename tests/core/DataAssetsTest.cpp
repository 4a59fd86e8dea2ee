/*
 * Loads named JSON assets, both as raw documents and converted to a type, and checks sharing,
 * missing files and error texts. The first test reads the shipped assets; the others point the
 * streaming assets path at a temporary folder and write their own files there. Conversion goes
 * through the from_json overloads below, which the JSON library finds because they share a
 * namespace with their types.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../run/RunFixture.h"
#include "engine/core/Application.h"
#include "engine/core/DataAssets.h"

namespace {

using lumo::DataAssets;

struct Sample {
    float x = 0.0f;
    float w = 0.0f;
};
struct Samples {
    std::vector<Sample> DataPoints;
};
// at() throws when a key is absent and get throws on a wrong type, so a misfit document fails
// instead of leaving the defaults in place.
void from_json(const nlohmann::json& json, Sample& sample) {
    sample.x = json.at("position").at("x").get<float>();
    sample.w = json.at("rotation").at("w").get<float>();
}
void from_json(const nlohmann::json& json, Samples& samples) {
    json.at("DataPoints").get_to(samples.DataPoints);
}

// The shipped assets, read as the recorded-camera behaviours read them.
TEST(DataAssets, TheRecordedCameraAssetsLoadByNameAsListsOfPoses) {
    for (const char* name : {"ListOfCameraData", "MyDataList"}) {
        SCOPED_TRACE(name);
        const std::shared_ptr<Samples> samples = DataAssets::Load<Samples>(name);
        ASSERT_NE(samples, nullptr);
        EXPECT_FALSE(samples->DataPoints.empty());
        EXPECT_EQ(DataAssets::Load<Samples>(name), samples) << "one object per asset";
    }
    // 30 samples a second of a hand-held flight, long enough for the close-up at 30 s.
    EXPECT_GT(DataAssets::Load<Samples>("ListOfCameraData")->DataPoints.size(), 30u * 30u);
    // Zero is also the default of w, but a missing key would have thrown, so this zero was read
    // from the file.
    EXPECT_EQ(DataAssets::Load<Samples>("MyDataList")->DataPoints[0].w, 0.0f);
}

class DataAssetFiles : public ::testing::Test {
protected:
    // Assets are looked up in the data folder under the streaming assets path, so that folder is
    // made first and the path then redirected.
    DataAssetFiles() {
        std::filesystem::create_directory(assets.path / "data");
        lumo::Application::SetStreamingAssetsPath(assets.path.string());
    }
    // Runs before the member folder is destroyed, so the path does not go on pointing into it.
    ~DataAssetFiles() override { lumo::Application::SetStreamingAssetsPath(""); }
    std::string Write(const char* name, const std::string& text) {
        const std::filesystem::path path = assets.path / "data" / (std::string(name) + ".json");
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // test loads it.
        std::ofstream(path) << text;
        return path.string();
    }
    lumo::test::TemporaryDirectory assets;
};

TEST_F(DataAssetFiles, AMissingAssetIsNull) {
    // The shipped asset of this name must not answer here, even if it was loaded earlier under the
    // other path.
    EXPECT_EQ(DataAssets::Load("ListOfCameraData"), nullptr);
    EXPECT_EQ(DataAssets::Load<Samples>("ListOfCameraData"), nullptr);
}

TEST_F(DataAssetFiles, WhatOneLoaderChangesTheNextOneSees) {
    // The file keeps saying 1 and the first pointer is gone after its statement, so reading 2
    // means the loaded document itself was kept.
    Write("Counts", R"({"n": 1})");
    (*DataAssets::Load("Counts"))["n"] = 2;
    EXPECT_EQ((*DataAssets::Load("Counts"))["n"], 2);
}

TEST_F(DataAssetFiles, AMalformedAssetNamesItsFileLineAndColumn) {
    // On the second line two spaces, the brace, the quoted key, the colon and a space fill columns
    // 1 to 15, so the stray closing brace is at column 16.
    const std::string path = Write("Broken", "{\"DataPoints\": [\n  {\"position\": }\n]}");
    try {
        DataAssets::Load("Broken");
        FAIL() << "no error";
    } catch (const lumo::Error& error) {
        // rfind from position 0 returns 0 only if the message starts with this text; the parser's
        // own wording after it is left open.
        EXPECT_EQ(std::string(error.what())
                      .rfind("data asset " + path + ": parse error at line 2, column 16: ", 0),
                  0u)
            << error.what();
    }
}

TEST_F(DataAssetFiles, ADocumentThatDoesNotFitItsTypeNamesTheFile) {
    // Valid JSON, but x is text where a float is read, so parsing succeeds and the conversion
    // fails.
    const std::string path = Write("Wrong", R"({"DataPoints": [{"position": {"x": "far"}}]})");
    try {
        DataAssets::Load<Samples>("Wrong");
        FAIL() << "no error";
    } catch (const lumo::Error& error) {
        EXPECT_NE(std::string(error.what()).find("data asset " + path + ": "), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("string"), std::string::npos) << error.what();
    }
}

}  // namespace
