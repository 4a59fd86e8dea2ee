#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/gfx/detail/HandlePool.h"

namespace lumo::gfx::detail {
namespace {

struct Slot {
    int value = 0;
};
using Pool = HandlePool<struct TestTag, Slot>;

// One slot reused over and over, past its 16-bit generation counter: every occupant has a
// handle no earlier one had, and no earlier handle ever finds a later occupant.
TEST(HandlePoolTest, ReusedSlotsNeverGiveAnOldHandleToANewObject) {
    Pool pool("thing");
    const Handle<TestTag> first = pool.Add({1});
    pool.Remove(first);
    std::unordered_set<std::uint32_t> seen{first.Id()};
    for (int i = 2; i < 70000; ++i) {
        const Handle<TestTag> handle = pool.Add({i});
        ASSERT_TRUE(seen.insert(handle.Id()).second) << "handle reused at occupant " << i;
        ASSERT_EQ(pool.Find(first), nullptr) << "occupant " << i;
        ASSERT_EQ(pool.Find(handle)->value, i);
        pool.Remove(handle);
        ASSERT_EQ(pool.Find(handle), nullptr);
    }
    EXPECT_EQ(pool.LiveCount(), 0);
    EXPECT_EQ(pool.Find({}), nullptr);
}

}  // namespace
}  // namespace lumo::gfx::detail
