#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"

namespace lumo {
namespace {

class RendersImage : public Behaviour {
    LUMO_BEHAVIOUR(RendersImage)
    void OnRenderImage(gfx::RenderTarget&, gfx::RenderTarget&) {}
};

class DrawsNothing : public Behaviour {
    LUMO_BEHAVIOUR(DrawsNothing)
    void OnPostRender() {}
};

// A camera asks each behaviour's type whether it is an image effect: the answer is recorded
// once per type, and a private hook counts.
TEST(ImageEffectHook, TheTypeInfoRecordsWhichTypesRenderImages) {
    EXPECT_TRUE(BehaviourType::Of<RendersImage>().Has(Hook::OnRenderImage));
    EXPECT_NE(BehaviourType::Of<RendersImage>().RenderImageHook(), nullptr);
    EXPECT_FALSE(BehaviourType::Of<DrawsNothing>().Has(Hook::OnRenderImage));
    EXPECT_EQ(BehaviourType::Of<DrawsNothing>().RenderImageHook(), nullptr);
    EXPECT_EQ(HookName(Hook::OnRenderImage), "OnRenderImage");
    // It takes arguments, so it is no operation a scene may call by name.
    EXPECT_EQ(BehaviourType::Of<RendersImage>().FindOperation("OnRenderImage", Visibility::Any),
              nullptr);
}

}  // namespace
}  // namespace lumo
