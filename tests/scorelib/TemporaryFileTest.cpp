/*
 * Runs each of three writers against each of three things planted at its temporary name, nine
 * rounds in all. A round resets the victim, plants, writes, then checks the victim, the written
 * file and the folder's entries. The rounds share one folder and one score table, so each has to
 * clear away its own output.
 */
#include "ScoreLibFixture.h"
#include "scorelib/kestrum3d.h"

namespace lumo::test {
namespace {

namespace fs = std::filesystem;

using ScoreLibTemporaryFileTest = ScoreLibTest;

// Whatever sits at a writer's temporary name, be it a link planted to redirect the write, is
// replaced: the write lands in the file written and nowhere else.
TEST_F(ScoreLibTemporaryFileTest, WritesNeverGoThroughWhatHoldsTheTemporaryName) {
    const std::string data = scorePath + "2";
    const std::string listed = (directory / "listed").string();
    const std::string manifest = listed + ".done";
    const struct {
        const char* name;
        std::string path;
        std::function<void()> write;
        std::string expected;
    } writers[] = {
        {"example_writeScores", scorePath, [&] { example_writeScores(scorePath.c_str()); }, ""},
        {"example_saveData", data, [&] { example_saveData(data.c_str(), "a=1\n"); }, "a=1\n"},
        {"example_finishCallBack", manifest,
         [&] { example_finishCallBack(listed.c_str(), listed.c_str(), listed.c_str()); },
         "- - " + listed + "\n- - " + listed + "\n- - " + listed + "\n"},
    };
    const fs::path victim = directory / "victim";
    const fs::path absent = directory / "absent";
    const struct {
        const char* name;
        std::function<void(const fs::path&)> plant;
    } plants[] = {
        {"link to a file", [&](const fs::path& at) { fs::create_symlink(victim, at); }},
        {"dangling link", [&](const fs::path& at) { fs::create_symlink(absent, at); }},
        {"stale file", [&](const fs::path& at) { WriteBytes(at, "stale"); }},
    };
    // Saved once before the rounds: the table in memory gives every score write the same 24=7.
    example_saveScore(24, 7);

    for (const auto& writer : writers) {
        for (const auto& plant : plants) {
            SCOPED_TRACE(testing::Message() << writer.name << ", " << plant.name);
            WriteBytes(victim, "precious");
            // A killed writer's leftover name, as this process would have named it.
            plant.plant(writer.path + ".tmp-" + std::to_string(::getpid()) + "-00000000000000ff");
            writer.write();

            EXPECT_EQ(ReadBytes(victim), "precious");
            EXPECT_FALSE(fs::exists(absent));
            // symlink_status looks at the name itself, so a planted link moved into place is
            // caught even when it leads to a regular file.
            EXPECT_EQ(fs::symlink_status(writer.path).type(), fs::file_type::regular);
            // Scores are compared as example_getData gives them back, so their empty `expected` is
            // not used.
            if (writer.path == scorePath) {
                EXPECT_EQ(Take(example_getData(scorePath.c_str())), "24=7\n");
            } else {
                EXPECT_EQ(ReadBytes(writer.path), writer.expected);
            }
            for (const std::string& name : Entries()) {
                EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
            }
            // The next round expects the same bytes, so a file left here would pass its checks
            // even if that write did nothing.
            fs::remove(writer.path);
        }
    }
}

}  // namespace
}  // namespace lumo::test
