/*
 * Keeps a copy of the GL state and drops calls that would change nothing. Each setter compares the
 * wanted value with the copy, then updates both the copy and GL. This holds only while other code
 * changes the same state through here, or calls Reset afterwards. When a GL object is deleted, the
 * matching Forget method must clear its name from the copy.
 */
#include "engine/gfx/detail/StateCache.h"

#include "engine/gfx/detail/GL.h"

namespace lumo::gfx::detail {
namespace {

GLenum DepthFunc(DepthTest test) {
    switch (test) {
        case DepthTest::LessEqual: return GL_LEQUAL;
        case DepthTest::Less: return GL_LESS;
        case DepthTest::Equal: return GL_EQUAL;
        case DepthTest::Greater: return GL_GREATER;
        case DepthTest::GreaterEqual: return GL_GEQUAL;
        case DepthTest::Always: return GL_ALWAYS;
    }
    return GL_LEQUAL;
}

}  // namespace

void StateCache::Reset() {
    *this = StateCache();
    // These calls go straight to GL: the setters would compare with the fresh copy and could skip
    // what GL still needs.
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    // Counts down so that unit 0 is the active one at the end.
    for (int unit = MAX_TEXTURE_UNITS - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The world is left-handed: a face seen from its front winds clockwise on screen.
    glFrontFace(GL_CW);
    glClearColor(0, 0, 0, 0);
    glViewport(0, 0, 0, 0);
}

void StateCache::UseProgram(unsigned name) {
    if (program == name) return;
    program = name;
    glUseProgram(name);
}

void StateCache::BindFramebuffer(unsigned name) {
    // Both must match. After BindReadFramebuffer the two can differ, and binding the draw
    // framebuffer again must still reset the read one.
    if (drawFramebuffer == name && readFramebuffer == name) return;
    drawFramebuffer = readFramebuffer = name;
    glBindFramebuffer(GL_FRAMEBUFFER, name);
}

void StateCache::BindReadFramebuffer(unsigned name) {
    if (readFramebuffer == name) return;
    readFramebuffer = name;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, name);
}

void StateCache::SetViewport(const glm::ivec4& rect) {
    if (viewport == rect) return;
    viewport = rect;
    glViewport(rect.x, rect.y, rect.z, rect.w);
}

void StateCache::BindVertexArray(unsigned name) {
    if (vertexArray == name) return;
    vertexArray = name;
    glBindVertexArray(name);
}

void StateCache::BindTexture(int unit, unsigned name) { BindTexture(unit, GL_TEXTURE_2D, name); }

// Only the last binding of a unit is mirrored; other targets of it may keep older textures,
// which no sampler of a different type reads.
void StateCache::BindTexture(int unit, unsigned target, unsigned name) {
    if (textures[unit] == name && textureTargets[unit] == target) return;
    // glBindTexture acts on the active unit, so that has to be switched first.
    if (activeUnit != unit) {
        activeUnit = unit;
        glActiveTexture(GL_TEXTURE0 + unit);
    }
    textures[unit] = name;
    textureTargets[unit] = target;
    glBindTexture(target, name);
}

void StateCache::BindBufferBase(unsigned target, int binding, unsigned buffer) {
    // Each target has its own binding points. Anything but GL_UNIFORM_BUFFER counts as storage.
    unsigned& bound = (target == GL_UNIFORM_BUFFER ? uniformBuffers : storageBuffers)[binding];
    if (bound == buffer) return;
    bound = buffer;
    glBindBufferBase(target, binding, buffer);
}

void StateCache::ApplyRenderState(const RenderState& state) {
    SetBlend(state.blend);
    SetDepthTest(state.depthTest, state.depthWrite);
    SetCull(state.cull);
    SetColorMask(state.colorMask);
}

void StateCache::SetColorMask(ColorMask mask) {
    if (colorMask == mask) return;
    colorMask = mask;
    // A turns the three colours off, RGB turns alpha off, and RGBA leaves all four on.
    const GLboolean colour = mask == ColorMask::A ? GL_FALSE : GL_TRUE;
    glColorMask(colour, colour, colour, mask == ColorMask::RGB ? GL_FALSE : GL_TRUE);
}

void StateCache::SetBlend(BlendMode mode) {
    if (blend == mode) return;
    if (mode == BlendMode::Off) {
        glDisable(GL_BLEND);
    } else {
        if (blend == BlendMode::Off) glEnable(GL_BLEND);
        switch (mode) {
            case BlendMode::Alpha:
                // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5
                // * 0.5 = 0.75, where the colour factors would give 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
            case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
            case BlendMode::Off: break;
        }
    }
    // Set last, because the test for glEnable above needs the previous mode.
    blend = mode;
}

void StateCache::SetDepthTest(DepthTest test, bool write) {
    // An always-passing test that writes nothing is no test: skip the depth stage entirely.
    const bool enabled = test != DepthTest::Always || write;
    if (enabled != depthEnabled) {
        depthEnabled = enabled;
        if (enabled)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
    }
    // While the test is off, the copy keeps the function GL really has. Going from Less to Always
    // without writes and back to Less only toggles the test.
    if (enabled && test != depthTest) {
        depthTest = test;
        glDepthFunc(DepthFunc(test));
    }
    SetDepthWrite(write);
}

void StateCache::SetDepthWrite(bool write) {
    if (depthWrite == write) return;
    depthWrite = write;
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void StateCache::SetCull(CullMode mode) {
    if (cull == mode) return;
    if (mode == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        // Turning culling off forgets the last face, so glCullFace is sent again whenever the mode
        // changes to Back or Front.
        if (cull == CullMode::Off) glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    cull = mode;
}

void StateCache::SetClearColor(const glm::vec4& color) {
    if (clearColor == color) return;
    clearColor = color;
    glClearColor(color.r, color.g, color.b, color.a);
}

// Clears the bound draw framebuffer. The masks it opens stay open, so a later pass has to set its
// own state again.
void StateCache::Clear(bool color, bool depth, const glm::vec4& clearColor) {
    GLbitfield mask = 0;
    if (color) {
        // A clear fills every channel, whatever the last pass wrote.
        SetColorMask(ColorMask::RGBA);
        SetClearColor(clearColor);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, so a pass that left depth writes off would otherwise keep
        // the old depth.
        SetDepthWrite(true);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (mask != 0) glClear(mask);
}

// GL unbinds a deleted texture and may reuse its name. If the copy kept it, a new texture with
// that name would seem bound already. All units are searched, since one texture may be bound to
// several.
void StateCache::ForgetTexture(unsigned name) {
    for (unsigned& bound : textures)
        if (bound == name) bound = 0;
}

void StateCache::ForgetFramebuffer(unsigned name) {
    if (drawFramebuffer == name) drawFramebuffer = 0;
    if (readFramebuffer == name) readFramebuffer = 0;
}

// GL keeps a deleted program alive while it is in use, but its name must not match a later
// UseProgram.
void StateCache::ForgetProgram(unsigned name) {
    if (program == name) program = 0;
}

void StateCache::ForgetBuffer(unsigned name) {
    // One buffer may sit at several binding points of both kinds, so every entry is searched.
    for (auto* bindings : {&uniformBuffers, &storageBuffers})
        for (unsigned& bound : *bindings)
            if (bound == name) bound = 0;
}

void StateCache::ForgetVertexArray(unsigned name) {
    if (vertexArray == name) vertexArray = 0;
}

}  // namespace lumo::gfx::detail
