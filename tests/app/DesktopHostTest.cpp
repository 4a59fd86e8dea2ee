/*
 * Checks how the desktop host answers calls made by method name with a list of typed arguments.
 * Call returns whether the method was answered and puts the answer into a result passed by
 * reference, while scores and reports stay in the host to be read later. Report text goes to a
 * stream handed to the host, here one in memory, so that it can be compared.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/DesktopHost.h"

namespace {

using lumo::host::HostArgument;
using lumo::host::HostResult;
using lumo::player::DesktopHost;

struct CapturedOutput {
    char* buffer = nullptr;
    std::size_t size = 0;
    // Comes after buffer and size because it takes their addresses. The stream allocates the
    // buffer itself and updates both when flushed or closed.
    std::FILE* stream = open_memstream(&buffer, &size);
    ~CapturedOutput() {
        // Closing still touches the buffer, so it has to come before the free.
        std::fclose(stream);
        std::free(buffer);
    }
    std::string Text() {
        // Without the flush, buffer and size may not yet cover what was written last.
        std::fflush(stream);
        return std::string(buffer, size);
    }
};

TEST(DesktopHost, AnswersTheHostMethodsADesktopHas) {
    CapturedOutput out;
    DesktopHost host("/data/lumo", 640, out.stream);
    HostResult result;
    ASSERT_TRUE(host.Call("getScorePath", {}, result));
    EXPECT_EQ(std::get<std::string>(result), "/data/lumo");
    ASSERT_TRUE(host.Call("getLoadType", {}, result));
    EXPECT_EQ(std::get<int32_t>(result), 640);

    const std::vector<HostArgument> finish = {1234.5f, 99.0f, 0.0f};
    ASSERT_TRUE(host.Call("lumoFinish", finish, result));
    EXPECT_EQ(*host.FinishedScores(), (std::array<float, 3>{1234.5f, 99.0f, 0.0f}));

    const std::vector<HostArgument> report = {std::string("Saltmere: 12 fps"),
                                              std::string("Brinefall: 30 fps"),
                                              std::string("GPU: llvmpipe")};
    // Cleared so that the number read below must come from this call and not from an earlier one.
    result = {};
    ASSERT_TRUE(host.Call("lumoResult", report, result));
    EXPECT_EQ(std::get<int32_t>(result), 0);
    EXPECT_EQ(out.Text(), "Saltmere: 12 fps\nBrinefall: 30 fps\nGPU: llvmpipe\n");
    // The image-test scene sends the same report again: kept, not printed twice.
    ASSERT_TRUE(host.Call("lumoResult", report, result));
    // Both calls are kept as reports, though the text was printed once.
    EXPECT_EQ(host.Reports().size(), 2u);
    EXPECT_EQ(out.Text(), "Saltmere: 12 fps\nBrinefall: 30 fps\nGPU: llvmpipe\n");
}

TEST(DesktopHost, FailsWhatItCannotAnswerAndCallsOfTheWrongShape) {
    CapturedOutput out;
    DesktopHost host("/data/lumo", std::nullopt, out.stream);
    // A marker value: the failed calls below must leave the result as it was, so 7 has to be there
    // at the end.
    HostResult result = int32_t{7};
    const std::vector<HostArgument> language = {int32_t{1}};
    const std::vector<HostArgument> wrongTypes = {int32_t{1}, std::string("x")};
    EXPECT_FALSE(host.Call("getLoadType", {}, result));  // no --load-type given
    EXPECT_FALSE(host.Call("getJson", language, result));
    EXPECT_FALSE(host.Call("SendLumoMessage", wrongTypes, result));
    EXPECT_FALSE(host.Call("noSuchMethod", {}, result));
    EXPECT_EQ(std::get<int32_t>(result), 7);
    EXPECT_EQ(out.Text(), "");
}

}  // namespace
