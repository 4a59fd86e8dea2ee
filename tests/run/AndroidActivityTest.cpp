/*
 * Checks how the bridge turns a call by method name into a bool and, where asked, a result written
 * through a reference. A test scripts a ScriptedHost to answer, fail or throw, makes calls through
 * the bridge, then looks at the return value, the result variable and the calls the host recorded.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run/AndroidActivity.h"
#include "support/ScriptedHost.h"

namespace lumo::test {
namespace {

using Kestrum::Benchmark::AndroidActivity;

TEST(AndroidActivityTest, WithoutAnActivityEveryCallFailsAndResultsKeepTheirValue) {
    AndroidActivity bridge;
    // The starting values 127 and "kept" would expose a bridge that zeroed or cleared its result
    // before failing.
    int32_t number = 127;
    std::string text = "kept";
    EXPECT_FALSE(bridge.Call("FinishLumo"));
    EXPECT_FALSE(bridge.Call("getLoadType", number));
    EXPECT_FALSE(bridge.Call("getScorePath", text));
    EXPECT_EQ(number, 127);
    EXPECT_EQ(text, "kept");
}

TEST(AndroidActivityTest, PassesArgumentsInOrderAndReturnsTheAnswer) {
    ScriptedHost host;
    host.Answer("SendLumoMessage", int32_t{7});
    host.Answer("getScorePath", std::string("/sdcard/scores"));
    AndroidActivity bridge;

    int32_t number = 0;
    EXPECT_TRUE(bridge.Call("SendLumoMessage", number, {std::string("/p/lumo.data"), 2, 1.5f}));
    EXPECT_EQ(number, 7);
    std::string text;
    EXPECT_TRUE(bridge.Call("getScorePath", text));
    EXPECT_EQ(text, "/sdcard/scores");
    // With no result variable the scripted answer 7 is dropped and the call still succeeds.
    EXPECT_TRUE(bridge.Call("SendLumoMessage", {std::string("x"), 0}));

    ASSERT_EQ(host.Calls().size(), 3u);
    const std::vector<host::HostArgument> expected = {std::string("/p/lumo.data"), int32_t{2},
                                                      1.5f};
    EXPECT_EQ(host.Calls()[0].method, "SendLumoMessage");
    EXPECT_EQ(host.Calls()[0].arguments, expected);
    EXPECT_TRUE(host.Calls()[1].arguments.empty());
}

TEST(AndroidActivityTest, AFailingCallAnswersFalseAndLeavesTheResultAlone) {
    ScriptedHost host;
    host.Fail("failing");
    host.Throw("throwing");
    host.Answer("givesText", std::string("text"));
    host.Answer("givesNothing");
    AndroidActivity bridge;
    // "missing" has no script at all; "givesText" and "givesNothing" do answer, but not with a
    // number, which counts as a failure once a number is asked for.
    for (const char* method : {"failing", "throwing", "missing", "givesText", "givesNothing"}) {
        SCOPED_TRACE(method);
        int32_t number = 127;
        EXPECT_FALSE(bridge.Call(method, number));
        EXPECT_EQ(number, 127);
    }
    std::string text = "kept";
    EXPECT_FALSE(bridge.Call("throwing", text));
    EXPECT_FALSE(bridge.Call("givesNothing", text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(bridge.Call("throwing"));
    EXPECT_TRUE(bridge.Call("givesText"));
}

TEST(AndroidActivityTest, LooksForTheActivityUntilOneIsPresentThenKeepsIt) {
    AndroidActivity bridge;
    EXPECT_FALSE(bridge.Call("FinishLumo"));
    // The same bridge has already failed once, so a look that finds no activity must not be
    // remembered as final.
    ScriptedHost first;
    first.Answer("FinishLumo");
    EXPECT_TRUE(bridge.Call("FinishLumo"));
    ScriptedHost second;  // now the current activity
    second.Answer("FinishLumo");
    EXPECT_TRUE(bridge.Call("FinishLumo"));
    // One call came before the second host existed and one after it, and both went to the first.
    EXPECT_EQ(first.Calls().size(), 2u);
    EXPECT_TRUE(second.Calls().empty());
}

}  // namespace
}  // namespace lumo::test
