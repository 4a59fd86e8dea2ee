/*
 * Checks the process-wide quality levels: the default list, switching with notices to listeners,
 * refusal of invalid input, and the reset. The levels and the current index are static state
 * shared by the tests, so TearDown resets them and each test begins with the single default level.
 */
#include "engine/core/Quality.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Error.h"

namespace lumo {
namespace {

class QualityTest : public ::testing::Test {
protected:
    void TearDown() override { QualitySettings::ResetForTests(); }

    // Leaves the other settings at their defaults, so levels differ only in name and
    // anti-aliasing.
    static QualityLevel Level(std::string name, int antiAliasing) {
        QualityLevel level{std::move(name), {}};
        level.settings.antiAliasing = antiAliasing;
        return level;
    }
};

TEST_F(QualityTest, StartsWithOneDefaultLevel) {
    EXPECT_EQ(QualitySettings::Names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::Current().shadowQuality, ShadowQuality::All);
    EXPECT_EQ(QualitySettings::Current().shadowCascades, 4);
}

TEST_F(QualityTest, SwitchingLevelsChangesSettingsAndTellsListeners) {
    std::vector<std::pair<std::string, bool>> heard;
    QualitySettings::AddChangeListener([&](const QualityLevel& level, bool expensive) {
        heard.emplace_back(level.name, expensive);
    });
    const int removed = QualitySettings::AddChangeListener(
        [&](const QualityLevel&, bool) { heard.emplace_back("removed", false); });
    // Removed before the first change, so its entry must not turn up in the list.
    QualitySettings::RemoveChangeListener(removed);

    // Names may repeat, so a level is identified by its index: 0 and 2 share a name but have
    // anti-aliasing 4 and 8. A new list also makes level 0 current.
    QualitySettings::SetLevels(
        {Level("Brinefall", 4), Level("Saltmere", 2), Level("Brinefall", 8)});
    EXPECT_EQ(QualitySettings::Names(),
              (std::vector<std::string>{"Brinefall", "Saltmere", "Brinefall"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::Current().antiAliasing, 4);

    QualitySettings::SetQualityLevel(2, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(QualitySettings::Current().antiAliasing, 8);
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::Current().antiAliasing, 2);

    // One notice for SetLevels and one for each SetQualityLevel. The last call passes no flag and
    // is heard as true, the default.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Brinefall", true}, {"Brinefall", false}, {"Saltmere", true}};
    EXPECT_EQ(heard, expected);
}

TEST_F(QualityTest, InvalidRequestsChangeNothing) {
    QualitySettings::SetLevels({Level("Low", 0), Level("High", 4)});
    // Level 1 rather than 0, so a refused call that still reset the index would show at the end.
    QualitySettings::SetQualityLevel(1);
    EXPECT_THROW(QualitySettings::SetQualityLevel(2), Error);
    EXPECT_THROW(QualitySettings::SetQualityLevel(-1), Error);
    EXPECT_THROW(QualitySettings::SetLevels({}), Error);
    EXPECT_THROW(QualitySettings::SetLevels({Level("Odd", 3)}), Error);
    // Designated initialisers keep the other fields at their defaults, so only the named field can
    // cause the refusal.
    EXPECT_THROW(QualitySettings::SetLevels({{"Five cascades", {.shadowCascades = 5}}}), Error);
    EXPECT_THROW(QualitySettings::SetLevels({{"No cascade", {.shadowCascades = 0}}}), Error);
    EXPECT_THROW(QualitySettings::SetLevels({{"No texels", {.shadowResolution = 0}}}), Error);
    EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

TEST_F(QualityTest, ResetForTestsRestoresTheDefaultList) {
    int calls = 0;
    QualitySettings::AddChangeListener([&](const QualityLevel&, bool) { ++calls; });
    QualitySettings::SetLevels({Level("Low", 0), Level("High", 4)});
    QualitySettings::SetQualityLevel(1);
    QualitySettings::ResetForTests();
    EXPECT_EQ(QualitySettings::Names(), std::vector<std::string>{"Default"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    QualitySettings::SetQualityLevel(0);
    // One call came from SetLevels and one from SetQualityLevel(1); neither the reset nor the call
    // after it reached the listener.
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace lumo
