#include "engine/gfx/RenderTarget.h"

#include "engine/gfx/RenderTargetRef.h"

#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {
namespace {

std::string Label(const RenderTargetDesc& desc) { return "render target '" + desc.name + "'"; }

}  // namespace

bool SameLayout(const RenderTargetDesc& a, const RenderTargetDesc& b) {
    return a.width == b.width && a.height == b.height && a.depthBits == b.depthBits &&
           a.colorFormat == b.colorFormat && a.randomWrite == b.randomWrite &&
           a.filter == b.filter && a.wrap == b.wrap;
}

RenderTarget::RenderTarget(RenderTargetDesc targetDesc) : desc(std::move(targetDesc)) {
    LUMO_CHECK(desc.depthBits == 0 || desc.depthBits == 16 || desc.depthBits == 24,
               Label(desc) + ": depth bits must be 0, 16 or 24, got " +
                   std::to_string(desc.depthBits));
    LUMO_CHECK(!IsDepthFormat(desc.colorFormat),
               Label(desc) + ": colour format " + FormatName(desc.colorFormat) +
                   " is a depth format");
    handle = detail::RenderTargets().Add({this});
    detail::InternName(desc.name);
    try {
        Create();
    } catch (...) {
        detail::RenderTargets().Remove(handle);
        throw;
    }
}

RenderTarget::~RenderTarget() {
    Release();
    detail::RenderTargets().Remove(handle);
}

RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : desc(std::move(other.desc)),
      handle(std::exchange(other.handle, {})),
      color(std::move(other.color)),
      depth(std::exchange(other.depth, 0)),
      framebuffer(std::exchange(other.framebuffer, 0)) {
    other.color.reset();
    if (detail::RenderTargetSlot* slot = detail::RenderTargets().Find(handle)) slot->owner = this;
}

RenderTarget* RenderTarget::Find(RenderTargetHandle handle) {
    const detail::RenderTargetSlot* slot = detail::RenderTargets().Find(handle);
    return slot ? slot->owner : nullptr;
}

unsigned detail::FramebufferOf(const RenderTarget& target) { return target.framebuffer; }

void RenderTarget::Create() {
    if (IsCreated()) return;
    detail::Driver& driver = detail::Driver::Get();
    color.emplace(TextureDesc{.width = desc.width,
                              .height = desc.height,
                              .format = desc.colorFormat,
                              .filter = desc.filter,
                              .wrap = desc.wrap,
                              .randomWrite = desc.randomWrite,
                              .name = desc.name});
    detail::ClearGLErrors();
    glGenFramebuffers(1, &framebuffer);
    driver.state.BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           detail::SlotOf(*color).name, 0);
    if (desc.depthBits > 0) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        const GLenum format = desc.depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
        glRenderbufferStorage(GL_RENDERBUFFER, format, desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    detail::CheckGL("glFramebufferTexture2D", Label(desc));
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        Fail(Label(desc) + " is incomplete (GL status " + std::to_string(status) + ", " +
             FormatName(desc.colorFormat) + " colour, " + std::to_string(desc.depthBits) +
             " depth bits)");
    }
}

void RenderTarget::Release() {
    if (framebuffer != 0) {
        if (detail::Driver* driver = detail::Driver::Current())
            driver->state.ForgetFramebuffer(framebuffer);
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
    }
    if (depth != 0) {
        glDeleteRenderbuffers(1, &depth);
        depth = 0;
    }
    color.reset();
}

const Texture& RenderTarget::ColorTexture() const {
    LUMO_CHECK(color.has_value(), Label(desc) + " was released");
    return *color;
}

void RenderTarget::MakeActive() {
    LUMO_CHECK(IsCreated(), Label(desc) + " was released");
    detail::StateCache& state = detail::Driver::Get().state;
    state.BindFramebuffer(framebuffer);
    state.SetViewport({0, 0, desc.width, desc.height});
}

void RenderTarget::Clear(bool clearColorBuffer, bool clearDepth, const glm::vec4& clearColor) {
    MakeActive();
    detail::Driver::Get().state.Clear(clearColorBuffer, clearDepth && desc.depthBits > 0,
                                      clearColor);
}

void RenderTarget::Discard(bool discardColor, bool discardDepth) {
    LUMO_CHECK(IsCreated(), Label(desc) + " was released");
    GLenum attachments[2];
    GLsizei count = 0;
    if (discardColor) attachments[count++] = GL_COLOR_ATTACHMENT0;
    if (discardDepth && desc.depthBits > 0) attachments[count++] = GL_DEPTH_ATTACHMENT;
    if (count == 0) return;
    detail::Driver::Get().state.BindFramebuffer(framebuffer);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

RenderTargetRef::RenderTargetRef(RenderTarget* target)
    : handle(target ? target->Handle() : RenderTargetHandle{}),
      name(target ? detail::InternName(target->Name()) : 0) {}

RenderTarget* RenderTargetRef::Get() const {
    if (handle.IsNull()) return nullptr;
    RenderTarget* target = RenderTarget::Find(handle);
    LUMO_CHECK(target, "render target '" + detail::PropertyName(name) + "' was destroyed");
    return target;
}

}  // namespace lumo::gfx
