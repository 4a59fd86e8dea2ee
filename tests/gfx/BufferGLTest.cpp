/*
 * Checks that buffers carry data between the CPU and shaders: a storage buffer written by a
 * compute kernel, an indirect buffer that supplies group counts, and uniform buffers attached to a
 * material by block name. Each test fills a buffer, runs a dispatch or a draw, and compares what
 * comes back, through a mapped range or a pixel, with values worked out by hand. The last test
 * also covers a buffer destroyed while a material still refers to it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "engine/gfx/Buffer.h"
#include "engine/gfx/ComputeProgram.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/Readback.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "support/GLFixture.h"

namespace lumo::gfx {
namespace {

class BufferGLTest : public test::GLFixture {};

// Multiplying by ten before adding makes a second run depend on the first one's result, so a
// skipped, repeated or unseen run changes the final number.
constexpr const char* COUNTERS = R"(
uniform uint _Step;
#kernel Accumulate
layout(local_size_x = 4) in;
layout(std430, binding = 3) buffer Counters { uint values[]; };
void main() {
    uint i = gl_GlobalInvocationID.x;
    values[i] = values[i] * 10u + i + _Step;
}
)";

// A kernel reads what Update wrote and its writes read back through a mapped range; the
// second run takes its group count from an indirect buffer.
TEST_F(BufferGLTest, KernelWritesAStorageBufferThatReadsBack) {
    constexpr int COUNT = 8;
    std::array<std::uint32_t, COUNT> start{};
    for (int i = 0; i < COUNT; ++i) start[i] = 100 + i;
    Buffer counters({.target = BufferTarget::Storage, .size = sizeof start, .name = "counters"});
    counters.Update(std::as_bytes(std::span(start)));
    const auto program = ComputeProgram::FromSource("Counters", COUNTERS);
    program->SetBuffer(0, "Counters", counters);
    program->SetInt("_Step", 5);
    // Two groups of four invocations cover all eight values.
    program->Dispatch(0, COUNT / 4, 1, 1);

    // An indirect dispatch reads three unsigned group counts, x, y and z, from the buffer; one
    // group of four leaves values 4 to 7 as the first run left them.
    const std::array<std::uint32_t, 3> groups{1, 1, 1};  // only the first four
    const Buffer arguments({.target = BufferTarget::Indirect,
                            .size = sizeof groups,
                            .usage = BufferUsage::Static,
                            .name = "groups"},
                           std::as_bytes(std::span(groups)));
    program->DispatchIndirect(0, arguments);

    std::array<std::uint32_t, COUNT> result{};
    const std::span<std::byte> mapped = counters.Map(MapAccess::Read);
    // Guards the copy below, which takes sizeof result bytes whatever the span's length.
    ASSERT_EQ(mapped.size(), sizeof result);
    std::memcpy(result.data(), mapped.data(), sizeof result);
    counters.Unmap();
    for (std::uint32_t i = 0; i < COUNT; ++i) {
        // Value 1 goes from 101 to 1016 and then to 10166, while value 4 stops at 1049 after one
        // run.
        const std::uint32_t once = (100 + i) * 10 + i + 5;
        EXPECT_EQ(result[i], i < 4 ? once * 10 + i + 5 : once) << "value " << i;
    }
}

constexpr const char* TINTED = R"(
#pass Tint
#ztest always
#zwrite off
#cull off
#vertex
#include "include/FullScreenTriangle.glsl"
#fragment
layout(std140) uniform Tint {
    vec4 tintColor;
    vec4 tintScale;
};
out vec4 fragColor;
void main() { fragColor = tintColor * tintScale; }
)";

// A mesh draw binds the renderer's own blocks; a block of the material's next to them keeps
// its buffer.
TEST_F(BufferGLTest, AMaterialBlockBesideTheRenderersOwnKeepsItsBuffer) {
    // Two vec4s have no padding under std140, so eight floats match the block: tintColor first,
    // tintScale from byte 16. Green times one stays green.
    std::array<float, 8> block{0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    const Buffer tint({.size = sizeof block, .name = "tint"}, std::as_bytes(std::span(block)));
    Material material(Shader::FromSource("TintedMesh", R"(
#include "include/Lumo.glsl"
#pass Tint
#ztest always
#cull off
#vertex
#include "include/VertexInputs.glsl"
void main() { gl_Position = lumo_ObjectToWorld * vec4(a_Position, 1.0); }
#fragment
layout(std140) uniform Tint {
    vec4 tintColor;
    vec4 tintScale;
};
out vec4 fragColor;
void main() { fragColor = tintColor * tintScale; }
)"));
    material.SetBuffer("Tint", tint);
    // With the identity matrix given to Draw, these corners are already clip space and cover the
    // whole target.
    MeshData square;
    square.positions = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    square.indices = {0, 1, 2, 0, 2, 3};
    const Mesh mesh(square, "square");
    RenderTarget target({.width = 1, .height = 1, .name = "tinted mesh"});
    ViewDesc view;
    view.target = &target;
    view.clear = ClearFlags::Color;
    Renderer::BeginView(view);
    Renderer::Draw(mesh, material, 0, glm::mat4(1.0f));
    std::array<std::uint8_t, 4> pixel{};
    ReadPixels(target, pixel);
    EXPECT_EQ(pixel, (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
}

// The block takes the buffer set under its name; a mapped write is what the next draw sees,
// and a buffer destroyed under the material is an error naming it.
TEST_F(BufferGLTest, UniformBufferBoundByBlockNameFeedsTheShader) {
    std::array<float, 8> block{1.0f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f, 0.4f, 1.0f};
    // Optional, so that the test can destroy the buffer while the material is still alive.
    std::optional<Buffer> tint;
    tint.emplace(BufferDesc{.size = sizeof block, .name = "tint"}, std::as_bytes(std::span(block)));
    Material material(Shader::FromSource("Tinted", TINTED));
    // This name is quoted in the error message expected at the end.
    material.SetName("tinted");
    material.SetBuffer("Tint", *tint);
    // Blit needs a source, but this shader samples no texture.
    const Texture any({.width = 1, .height = 1, .name = "any"});
    RenderTarget target({.width = 1, .height = 1, .name = "tinted"});
    std::array<std::uint8_t, 4> pixel{};

    Renderer::Blit(any, &target, &material);
    ReadPixels(target, pixel);
    // Half of 255 is 127.5, stored as 128.
    EXPECT_EQ(pixel, (std::array<std::uint8_t, 4>{255, 128, 0, 255}));

    // The offset of four floats skips tintColor, so only tintScale is rewritten. Green becomes 0.5
    // * 0.5 = 0.25, stored as 64, and red drops to 0. SetBuffer isn't called again: the material
    // refers to the buffer, not to a copy of its contents.
    const std::span<std::byte> scale = tint->Map(MapAccess::Write, 4 * sizeof(float));
    const std::array<float, 4> half{0.0f, 0.5f, 1.0f, 1.0f};
    std::memcpy(scale.data(), half.data(), sizeof half);
    tint->Unmap();
    Renderer::Blit(any, &target, &material);
    ReadPixels(target, pixel);
    EXPECT_EQ(pixel, (std::array<std::uint8_t, 4>{0, 64, 0, 255}));

    tint.reset();
    try {
        Renderer::Blit(any, &target, &material);
        // Reached only if Blit returns without throwing.
        ADD_FAILURE() << "a destroyed buffer was bound";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(),
                     "material 'tinted' (shader 'Tinted'): buffer 'tint' of block "
                     "'Tint' was destroyed");
    }
}

}  // namespace
}  // namespace lumo::gfx
