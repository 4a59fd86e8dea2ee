/*
 * Calls the desktop host by method name, as a caller would, and checks its answers. Call returns
 * whether the method was answered and puts the value in a variant; scores and reports are kept in
 * the host and can be read back later. Calls it cannot answer return false and leave the variant
 * and the log alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "support/LogCapture.h"

namespace {

using lumo::host::HostArgument;
using lumo::host::HostResult;
using lumo::player::DesktopHost;

TEST(DesktopHost, AnswersTheHostMethodsADesktopHas) {
    lumo::test::LogCapture log;
    DesktopHost host("/data/lumo", 640);
    HostResult result;
    ASSERT_TRUE(host.Call("getScorePath", {}, result));
    // std::get throws if the variant holds another type, so this checks the type of the answer as
    // well as its value.
    EXPECT_EQ(std::get<std::string>(result), "/data/lumo");
    ASSERT_TRUE(host.Call("getLoadType", {}, result));
    EXPECT_EQ(std::get<int32_t>(result), 640);

    const std::vector<HostArgument> finish = {1234.5f, 99.0f, 0.0f};
    ASSERT_TRUE(host.Call("lumoFinish", finish, result));
    EXPECT_EQ(*host.FinishedScores(), (std::array<float, 3>{1234.5f, 99.0f, 0.0f}));

    const std::vector<HostArgument> report = {std::string("Saltmere: 12 fps"),
                                              std::string("Brinefall: 30 fps"),
                                              std::string("GPU: llvmpipe")};
    // Drops the earlier answer, so the check below sees only what lumoResult leaves.
    result = {};
    ASSERT_TRUE(host.Call("lumoResult", report, result));
    EXPECT_EQ(std::get<int32_t>(result), 0);
    const std::vector<std::string> logged = {"Saltmere: 12 fps", "Brinefall: 30 fps",
                                             "GPU: llvmpipe"};
    // Each argument of the report becomes a line of its own on the Info channel, in order.
    EXPECT_EQ(log.Texts(lumo::LogChannel::Info), logged);
    // The image-test scene sends the same report again: kept, not logged twice.
    ASSERT_TRUE(host.Call("lumoResult", report, result));
    EXPECT_EQ(host.Reports().size(), 2u);
    EXPECT_EQ(log.Texts(lumo::LogChannel::Info), logged);
}

TEST(DesktopHost, FailsWhatItCannotAnswerAndCallsOfTheWrongShape) {
    lumo::test::LogCapture log;
    DesktopHost host("/data/lumo", std::nullopt);
    // A marker value: any failing call that wrote to the result would replace the 7 checked at the
    // end.
    HostResult result = int32_t{7};
    const std::vector<HostArgument> language = {int32_t{1}};
    // The method name is not enough: arguments of the wrong types make the call fail too.
    const std::vector<HostArgument> wrongTypes = {int32_t{1}, std::string("x")};
    EXPECT_FALSE(host.Call("getLoadType", {}, result));  // no --load-type given
    EXPECT_FALSE(host.Call("getJson", language, result));
    EXPECT_FALSE(host.Call("SendLumoMessage", wrongTypes, result));
    EXPECT_FALSE(host.Call("noSuchMethod", {}, result));
    EXPECT_EQ(std::get<int32_t>(result), 7);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
