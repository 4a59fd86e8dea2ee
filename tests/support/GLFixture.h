#pragma once
#include <gtest/gtest.h>

#include "engine/gfx/GraphicsContext.h"

namespace lumo::test {

// Tests that need GL derive from this. One headless context serves the whole test binary: it is
// made on first use and destroyed when the tests end. Each test leaves the device override,
// the temporary target pool and the use of the screen's samples as it found them.
class GLFixture : public ::testing::Test {
public:
    static constexpr int SCREEN_WIDTH = 64;
    static constexpr int SCREEN_HEIGHT = 64;

    static gfx::GraphicsContext& Context();

protected:
    GLFixture();  // before members of derived fixtures, which may need GL
    void TearDown() override;
};

}  // namespace lumo::test
