/*
 * Exercises loading and saving a list of camera samples through real files in folders made for
 * each case. One test walks the combinations of built-in and saved file and checks which one Load
 * picks, the next sends lists through Save and Load, and the last makes Save fail.
 * CameraDataFolders has to exist before a path is asked for or a file is written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "cameras/ListOfData.h"
#include "CameraDataFolders.h"

namespace {

// The single sample and its x of 7 tell this recording apart from the built-in list of three
// samples.
const char* const ONE_SAMPLE_AT_X_7 =
    R"({"DataPoints": [{"position": {"x": 7, "y": 0, "z": 0},
                        "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}}]})";

// The user's recording wins over the built-in asset; with neither there is none.
TEST(ListOfData, LoadsTheSavedRecordingBeforeTheBuiltInAsset) {
    struct Case {
        bool builtIn, saved;
        int samples;  // -1: none
    };
    for (const Case& c : {Case{false, false, -1}, Case{true, false, 3}, Case{true, true, 1},
                          Case{false, true, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.builtIn << c.saved);
        lumo::test::CameraDataFolders folders;
        if (c.builtIn) {
            ListOfData three;
            // Builds the list in place with three default samples; the count alone identifies the
            // built-in file.
            three.DataPoints.emplace(3);
            folders.WriteBuiltIn("Flight", nlohmann::json(three).dump());
        }
        if (c.saved) {
            std::ofstream(ListOfData::SavedPath("Flight")) << ONE_SAMPLE_AT_X_7;
        }
        const std::shared_ptr<ListOfData> list = ListOfData::Load("Flight");
        if (c.samples < 0) {
            EXPECT_EQ(list, nullptr);
            continue;
        }
        // Stops the test here on null, because the following lines dereference the list.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->DataPoints->size(), std::size_t(c.samples));
        EXPECT_EQ(ListOfData::Load("Flight"), list) << "one object per file";
        if (c.saved) {
            EXPECT_EQ(list->DataPoints->front().position.x, 7.0f);
        }
    }
}

// A save replaces the file whole, through a temporary beside it, and loads back as it was,
// a list of none included.
TEST(ListOfData, SavesAndLoadsBackWhatItHeld) {
    lumo::test::CameraDataFolders folders;
    ListOfData none;
    none.Save("Empty");
    EXPECT_FALSE(ListOfData::Load("Empty")->DataPoints.has_value());

    ListOfData two;
    two.DataPoints = {{{1, 2, 3}, {0.5f, 0.5f, 0.5f, 0.5f}}, {{-4, 5.25f, 6}, {1, 0, 0, 0}}};
    // An older recording of one sample is already there, so reading back two proves it was
    // replaced and not kept or appended to.
    std::ofstream(ListOfData::SavedPath("Flight")) << ONE_SAMPLE_AT_X_7;
    two.Save("Flight");
    const std::shared_ptr<ListOfData> back = ListOfData::Load("Flight");
    ASSERT_EQ(back->DataPoints->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*back->DataPoints)[i].position, (*two.DataPoints)[i].position);
        EXPECT_EQ((*back->DataPoints)[i].rotation, (*two.DataPoints)[i].rotation);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folders.data.path)) {
        EXPECT_EQ(entry.path().extension(), ".json") << "left behind: " << entry.path();
    }
}

// A folder where the file should be: the error names the file.
TEST(ListOfData, ASaveThatCannotBeWrittenNamesTheFile) {
    lumo::test::CameraDataFolders folders;
    std::filesystem::create_directory(ListOfData::SavedPath("Flight"));
    try {
        ListOfData().Save("Flight");
        // Reached if Save returns normally; without it a silent failure to write would pass.
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find(ListOfData::SavedPath("Flight")),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
