#pragma once
#include <array>

#include <glm/vec4.hpp>

#include "engine/gfx/RenderState.h"

namespace lumo::gfx::detail {

inline constexpr int MAX_TEXTURE_UNITS = 16;
inline constexpr int MAX_BUFFER_BINDINGS = 16;

// The GL state this layer changes, mirrored so redundant calls are skipped without glGet*.
// Every GL object deletion must tell the cache: GL reuses names.
class StateCache {
public:
    // Puts GL and the mirror into the same known state.
    void Reset();

    void UseProgram(unsigned program);
    void BindFramebuffer(unsigned framebuffer);
    void BindReadFramebuffer(unsigned framebuffer);
    void SetViewport(const glm::ivec4& viewport);
    void BindVertexArray(unsigned vertexArray);
    // target: GL_TEXTURE_2D (the default), _CUBE_MAP, _2D_ARRAY or _3D.
    void BindTexture(int unit, unsigned texture);
    void BindTexture(int unit, unsigned target, unsigned texture);
    // Indexed uniform and storage bindings of whole buffers (binding < MAX_BUFFER_BINDINGS).
    void BindBufferBase(unsigned target, int binding, unsigned buffer);
    void ApplyRenderState(const RenderState& state);
    void SetClearColor(const glm::vec4& color);
    void SetDepthWrite(bool write);
    // Blits honour the mask too: colour copies ask for every channel first.
    void SetColorMask(ColorMask mask);
    // Clears the bound framebuffer; depth writes are switched on for it as GL requires.
    void Clear(bool color, bool depth, const glm::vec4& clearColor);

    const glm::ivec4& Viewport() const { return viewport; }

    void ForgetTexture(unsigned texture);
    void ForgetFramebuffer(unsigned framebuffer);
    void ForgetProgram(unsigned program);
    void ForgetVertexArray(unsigned vertexArray);
    void ForgetBuffer(unsigned buffer);

private:
    void SetBlend(BlendMode mode);
    void SetDepthTest(DepthTest test, bool write);
    void SetCull(CullMode mode);

    unsigned program = 0;
    unsigned drawFramebuffer = 0;
    unsigned readFramebuffer = 0;
    unsigned vertexArray = 0;
    glm::ivec4 viewport{0};
    std::array<unsigned, MAX_TEXTURE_UNITS> textures{};
    std::array<unsigned, MAX_TEXTURE_UNITS> textureTargets{};
    std::array<unsigned, MAX_BUFFER_BINDINGS> uniformBuffers{};
    std::array<unsigned, MAX_BUFFER_BINDINGS> storageBuffers{};
    int activeUnit = 0;
    BlendMode blend = BlendMode::Off;
    bool depthEnabled = false;
    DepthTest depthTest = DepthTest::Less;
    bool depthWrite = true;
    CullMode cull = CullMode::Off;
    ColorMask colorMask = ColorMask::RGBA;
    glm::vec4 clearColor{0.0f};
};

}  // namespace lumo::gfx::detail
