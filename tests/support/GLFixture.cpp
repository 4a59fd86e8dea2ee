#include "support/GLFixture.h"

#include <memory>
#include <optional>

#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/RenderTargetPool.h"

namespace lumo::test {
namespace {

std::unique_ptr<gfx::GraphicsContext>& SharedContext() {
    static std::unique_ptr<gfx::GraphicsContext> context;
    return context;
}

// Destroys the context before static destruction begins, while GL is still sound.
class ContextEnvironment : public ::testing::Environment {
public:
    void TearDown() override { SharedContext().reset(); }
};

// Runs during static initialisation, so the environment is registered before the tests start;
// googletest owns the object and deletes it.
const ::testing::Environment* const ENVIRONMENT =
    ::testing::AddGlobalTestEnvironment(new ContextEnvironment);

}  // namespace

gfx::GraphicsContext& GLFixture::Context() {
    std::unique_ptr<gfx::GraphicsContext>& context = SharedContext();
    if (!context)
        context = gfx::GraphicsContext::Create(
            {.headless = true, .width = SCREEN_WIDTH, .height = SCREEN_HEIGHT});
    return *context;
}

GLFixture::GLFixture() { Context(); }

void GLFixture::TearDown() {
    gfx::SetDeviceOverride(std::nullopt);
    gfx::RenderTargetPool::Clear();
    gfx::GraphicsContext::UseScreenSamples(true);  // a frame's renderer may have turned them off
}

}  // namespace lumo::test
