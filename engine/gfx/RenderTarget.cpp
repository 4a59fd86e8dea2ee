/*
 * Builds framebuffers with their attachments, binds, clears and resolves them, and frees them. The
 * constructor checks and completes the description, registers the object in a slot table and calls
 * Create. Release frees the GL objects but keeps description and handle, so Create can build the
 * same target again. A multisampled target has two framebuffers: drawing goes to drawFramebuffer,
 * and Resolve copies the samples into framebuffer, whose textures are the ones to sample;
 * otherwise framebuffer serves for both. RenderTargetRef looks targets up by handle in the same
 * table, so it notices when one is gone.
 */
#include "engine/gfx/RenderTarget.h"

#include <algorithm>
#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/RenderTargetRef.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLErrors.h"
#include "engine/gfx/detail/GLFormats.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {
namespace {

std::string Label(const RenderTargetDesc& desc) { return "render target '" + desc.name + "'"; }

// Entry i is attachment i, the order glDrawBuffers needs, so a prefix of this table serves as the
// draw buffer list for a target with fewer colours.
constexpr GLenum COLOR_ATTACHMENTS[MAX_COLOR_ATTACHMENTS] = {
    GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3};

// Attachment 0 has a field of its own, so attachment 2 reads moreColorFormats[1].
TextureFormat ColorFormat(const RenderTargetDesc& desc, int index) {
    return index == 0 ? desc.colorFormat : desc.moreColorFormats[index - 1];
}

// Gives nullopt for 0 and for unsupported values alike; the constructor tells the two apart by
// testing for 0 first.
std::optional<TextureFormat> DepthFormat(int bits) {
    switch (bits) {
        case 16: return TextureFormat::Depth16;
        case 24: return TextureFormat::Depth24;
        case 32: return TextureFormat::Depth32F;
        default: return std::nullopt;
    }
}

// One level and layer of a texture into the bound framebuffer.
void AttachLayer(GLenum attachment, const detail::TextureSlot& texture, int level, int layer) {
    if (texture.target == GL_TEXTURE_2D)
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture.name, level);
    else if (texture.target == GL_TEXTURE_CUBE_MAP)
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer,
                               texture.name, level);
    else
        glFramebufferTextureLayer(GL_FRAMEBUFFER, attachment, texture.name, level, layer);
}

// Looks at the framebuffer bound at the time, so the caller binds it and attaches everything
// first. The text in which goes straight before "framebuffer" in the message and has to bring its
// own trailing space.
void CheckComplete(const RenderTargetDesc& desc, const char* which) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return;
    Fail(Label(desc) + ": the " + std::string(which) + "framebuffer is incomplete (GL status " +
         std::to_string(status) + ", " + std::to_string(desc.colorCount) + " " +
         FormatName(desc.colorFormat) + " colour, " + std::to_string(desc.depthBits) +
         " depth bits, " + std::to_string(desc.samples) + " samples)");
}

// Limits differ between formats, so the constructor runs this for each colour format and for the
// depth format; the lowest limit decides.
void CheckSamples(const RenderTargetDesc& desc, TextureFormat format) {
    const int most = MaxSamples(format);
    LUMO_CHECK(desc.samples <= most, Label(desc) + ": " + std::to_string(desc.samples) +
                                         " samples of " + FormatName(format) +
                                         ", this GPU multisamples it at most " +
                                         std::to_string(most) + " times");
}

}  // namespace

// Formats in moreColorFormats count even beyond colorCount. For an attaching target the
// constructor fills in size and format, so its Desc() can differ from the description it was built
// from, for example when that left width and height at 0.
bool SameLayout(const RenderTargetDesc& a, const RenderTargetDesc& b) {
    return a.width == b.width && a.height == b.height && a.depthBits == b.depthBits &&
           a.colorFormat == b.colorFormat && a.colorCount == b.colorCount &&
           a.moreColorFormats == b.moreColorFormats && a.depthTexture == b.depthTexture &&
           a.depthCompare == b.depthCompare && a.samples == b.samples &&
           a.attach.texture == b.attach.texture && a.attach.level == b.attach.level &&
           a.attach.layer == b.attach.layer && a.randomWrite == b.randomWrite &&
           a.filter == b.filter && a.wrap == b.wrap;
}

RenderTarget::RenderTarget(RenderTargetDesc targetDesc) : desc(std::move(targetDesc)) {
    if (desc.attach.texture) {
        const Texture* texture = Texture::Find(desc.attach.texture);
        LUMO_CHECK(texture, Label(desc) + ": the texture to attach was destroyed");
        // A 3D texture loses slices with each level: 16 slices leave 4 at level 2, and never fewer
        // than 1. Array layers and cube faces stay the same in number on every level.
        const int layers = texture->Dimension() == TextureDimension::Tex3D
                               ? std::max(1, texture->Depth() >> desc.attach.level)
                               : texture->Depth();
        LUMO_CHECK(desc.attach.level >= 0 && desc.attach.level < texture->MipCount() &&
                       desc.attach.layer >= 0 && desc.attach.layer < layers,
                   Label(desc) + ": texture '" + texture->Name() + "' has no level " +
                       std::to_string(desc.attach.level) + " layer " +
                       std::to_string(desc.attach.layer));
        desc.width = texture->LevelWidth(desc.attach.level);
        desc.height = texture->LevelHeight(desc.attach.level);
        attachedName = detail::InternName(texture->Name());
        attachedDepth = IsDepthFormat(texture->Format());
        // The attached texture overrides what the caller asked for. A depth texture leaves no
        // colour attachments, and depthBits goes to 0 because no depth buffer is to be made; a
        // colour texture leaves depthBits alone, so such a target can still have depth of its own.
        if (attachedDepth) {
            desc.colorCount = 0;
            desc.depthBits = 0;
            depthFormat = texture->Format();
        } else {
            desc.colorCount = 1;
            desc.colorFormat = texture->Format();
        }
    }
    LUMO_CHECK(desc.depthBits == 0 || DepthFormat(desc.depthBits),
               Label(desc) + ": depth bits must be 0, 16, 24 or 32, got " +
                   std::to_string(desc.depthBits));
    LUMO_CHECK(desc.colorCount >= 0 && desc.colorCount <= MAX_COLOR_ATTACHMENTS,
               Label(desc) + ": " + std::to_string(desc.colorCount) +
                   " colour attachments, at most " + std::to_string(MAX_COLOR_ATTACHMENTS));
    for (int i = 0; i < desc.colorCount; ++i)
        LUMO_CHECK(!IsDepthFormat(ColorFormat(desc, i)), Label(desc) + ": colour format " +
                                                             FormatName(ColorFormat(desc, i)) +
                                                             " is a depth format");
    // An attached depth texture has already set the format, and deriving it from depthBits, which
    // is 0 by then, would erase it.
    if (!attachedDepth) depthFormat = DepthFormat(desc.depthBits);
    LUMO_CHECK(!desc.depthTexture || depthFormat,
               Label(desc) + ": a depth texture needs depth bits");
    LUMO_CHECK(desc.samples <= 1 || (!desc.randomWrite && !desc.attach.texture),
               Label(desc) +
                   ": multisampled targets resolve into textures of their own, "
                   "which cannot be random-write");
    // Runs after depthFormat is settled, so that the depth samples are checked too.
    if (desc.samples > 1) {
        for (int i = 0; i < desc.colorCount; ++i) CheckSamples(desc, ColorFormat(desc, i));
        if (depthFormat) CheckSamples(desc, *depthFormat);
    }
    // The slot points back at this object, which lets Find turn a handle into a pointer. The move
    // constructor has to update it.
    handle = detail::RenderTargets().Add({this});
    detail::InternName(desc.name);
    // When a constructor throws, the destructor does not run, so the slot is removed here;
    // otherwise it would keep pointing at an object that does not exist. Create has already
    // released its GL objects by then.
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

// Takes over the GL names and leaves zeros behind, so the destructor of the moved-from target
// deletes none of them. The handle moves along, and handles held elsewhere lead to the new object.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : desc(std::move(other.desc)),
      handle(std::exchange(other.handle, {})),
      depthFormat(other.depthFormat),
      attachedDepth(other.attachedDepth),
      attachedName(other.attachedName),
      colors(std::move(other.colors)),
      depthTexture(std::move(other.depthTexture)),
      depthBuffer(std::exchange(other.depthBuffer, 0)),
      framebuffer(std::exchange(other.framebuffer, 0)),
      drawFramebuffer(std::exchange(other.drawFramebuffer, 0)),
      sampledColors(std::exchange(other.sampledColors, {})),
      sampledDepth(std::exchange(other.sampledDepth, 0)) {
    // Moving from an optional leaves it engaged with a moved-from texture inside, so the old
    // entries are emptied explicitly.
    for (auto& color : other.colors) color.reset();
    other.depthTexture.reset();
    if (detail::RenderTargetSlot* slot = detail::RenderTargets().Find(handle)) slot->owner = this;
}

RenderTarget* RenderTarget::Find(RenderTargetHandle handle) {
    const detail::RenderTargetSlot* slot = detail::RenderTargets().Find(handle);
    return slot ? slot->owner : nullptr;
}

unsigned detail::FramebufferOf(const RenderTarget& target) { return target.framebuffer; }

// The texture belongs to someone else and may be destroyed first, so it is looked up by handle on
// every call. The interned name is used for the message, as the texture can no longer give its
// own.
const Texture& RenderTarget::Attached() const {
    const Texture* texture = Texture::Find(desc.attach.texture);
    LUMO_CHECK(texture, Label(desc) + ": its texture '" + detail::PropertyName(attachedName) +
                            "' was destroyed");
    return *texture;
}

// Does nothing on a target that exists, so its contents stay. The textures come first, then the
// framebuffer with its attachments, then the multisampled side if there is one. On failure Release
// frees whatever was made and IsCreated is false again.
void RenderTarget::Create() {
    if (IsCreated()) return;
    detail::Driver& driver = detail::Driver::Get();
    const bool attached = !desc.attach.texture.IsNull();
    const bool sampled = desc.samples > 1;
    // Drops errors left by earlier GL calls, so that CheckGL below does not blame this target for
    // them.
    detail::ClearGLErrors();
    try {
        if (!attached) {
            for (int i = 0; i < desc.colorCount; ++i)
                colors[i].emplace(TextureDesc{
                    .width = desc.width,
                    .height = desc.height,
                    .format = ColorFormat(desc, i),
                    .filter = desc.filter,
                    .wrap = desc.wrap,
                    .randomWrite = desc.randomWrite,
                    .name = i == 0 ? desc.name : desc.name + " colour " + std::to_string(i)});
        }
        if (desc.depthTexture && !attachedDepth)
            depthTexture.emplace(TextureDesc{.width = desc.width,
                                             .height = desc.height,
                                             .format = *depthFormat,
                                             .filter = desc.filter,
                                             .depthCompare = desc.depthCompare,
                                             .name = desc.name + " depth"});
        glGenFramebuffers(1, &framebuffer);
        driver.state.BindFramebuffer(framebuffer);
        if (attached)
            AttachLayer(attachedDepth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                        detail::SlotOf(Attached()), desc.attach.level, desc.attach.layer);
        for (int i = 0; i < desc.colorCount; ++i)
            if (colors[i]) AttachLayer(COLOR_ATTACHMENTS[i], detail::SlotOf(*colors[i]), 0, 0);
        if (depthTexture) {
            // A multisampled target without a depth texture gets no depth here: its depth lives
            // only in the sampled renderbuffer, as Resolve copies depth only into a texture.
            AttachLayer(GL_DEPTH_ATTACHMENT, detail::SlotOf(*depthTexture), 0, 0);
        } else if (depthFormat && !attachedDepth && !sampled) {
            glGenRenderbuffers(1, &depthBuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, detail::ToGL(*depthFormat).internalFormat,
                                  desc.width, desc.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                      depthBuffer);
        }
        const GLenum none = GL_NONE;
        // A depth-only target must name GL_NONE for drawing and reading, because a new framebuffer
        // defaults to colour attachment 0, which it lacks.
        glDrawBuffers(desc.colorCount > 0 ? desc.colorCount : 1,
                      desc.colorCount > 0 ? COLOR_ATTACHMENTS : &none);
        glReadBuffer(desc.colorCount > 0 ? GL_COLOR_ATTACHMENT0 : GL_NONE);
        detail::CheckGL("glFramebufferTexture2D", Label(desc));
        CheckComplete(desc, sampled ? "resolve " : "");
        // Comes last because it binds drawFramebuffer, and the attachments and checks above work
        // on whichever framebuffer is bound.
        if (sampled) CreateMultisampled();
    } catch (...) {
        Release();
        throw;
    }
}

// Builds the framebuffer that is drawn into, with renderbuffers of the same size and formats as
// the resolve side, since a multisample blit has to match in both. It frees nothing when it fails;
// Create catches the exception and calls Release.
void RenderTarget::CreateMultisampled() {
    detail::Driver& driver = detail::Driver::Get();
    glGenFramebuffers(1, &drawFramebuffer);
    driver.state.BindFramebuffer(drawFramebuffer);
    for (int i = 0; i < desc.colorCount; ++i) {
        glGenRenderbuffers(1, &sampledColors[i]);
        glBindRenderbuffer(GL_RENDERBUFFER, sampledColors[i]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples,
                                         detail::ToGL(ColorFormat(desc, i)).internalFormat,
                                         desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, COLOR_ATTACHMENTS[i], GL_RENDERBUFFER,
                                  sampledColors[i]);
    }
    if (depthFormat) {
        glGenRenderbuffers(1, &sampledDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sampledDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, desc.samples,
                                         detail::ToGL(*depthFormat).internalFormat, desc.width,
                                         desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  sampledDepth);
    }
    const GLenum none = GL_NONE;
    glDrawBuffers(desc.colorCount > 0 ? desc.colorCount : 1,
                  desc.colorCount > 0 ? COLOR_ATTACHMENTS : &none);
    detail::CheckGL("glRenderbufferStorageMultisample", Label(desc));
    CheckComplete(desc, "multisampled ");
}

// May be called repeatedly, or on a half-built target: names that are 0 are skipped and those
// deleted are set to 0. An attached texture is left alone, as this target does not own it.
void RenderTarget::Release() {
    detail::Driver* driver = detail::Driver::Current();
    for (unsigned* name : {&framebuffer, &drawFramebuffer}) {
        if (*name == 0) continue;
        // The cache must not go on believing that this name is bound, since GL may give the same
        // number to a later framebuffer. Without a current driver there is no cache to tell.
        if (driver) driver->state.ForgetFramebuffer(*name);
        glDeleteFramebuffers(1, name);
        *name = 0;
    }
    for (unsigned* name : {&depthBuffer, &sampledDepth, &sampledColors[0], &sampledColors[1],
                           &sampledColors[2], &sampledColors[3]}) {
        if (*name == 0) continue;
        glDeleteRenderbuffers(1, name);
        *name = 0;
    }
    for (auto& color : colors) color.reset();
    depthTexture.reset();
}

const Texture& RenderTarget::ColorTexture(int index) const {
    LUMO_CHECK(index >= 0 && index < desc.colorCount, Label(desc) + " has no colour texture " +
                                                          std::to_string(index) + " (it has " +
                                                          std::to_string(desc.colorCount) + ")");
    // An attached texture is returned even after Release, because it does not depend on this
    // target's GPU memory; textures of the target's own are gone by then.
    if (!desc.attach.texture.IsNull()) return Attached();
    LUMO_CHECK(colors[index].has_value(), Label(desc) + " was released");
    return *colors[index];
}

const Texture& RenderTarget::DepthTexture() const {
    // Tested before desc.depthTexture, which need not be set when the depth comes from an attached
    // texture.
    if (attachedDepth) return Attached();
    LUMO_CHECK(desc.depthTexture, Label(desc) + " has no depth texture (depthTexture is off)");
    LUMO_CHECK(depthTexture.has_value(), Label(desc) + " was released");
    return *depthTexture;
}

// Compares whole textures, so a target attached to level 1 also answers true for a caller that
// only means to sample level 0. After Release only an attached texture can still match.
bool RenderTarget::RendersInto(TextureHandle texture) const {
    // Without this, a null handle would equal the null attach.texture of a target that attaches
    // nothing, and the answer would be true.
    if (texture.IsNull()) return false;
    if (desc.attach.texture == texture) return true;
    if (depthTexture && depthTexture->Handle() == texture) return true;
    for (const auto& color : colors)
        if (color && color->Handle() == texture) return true;
    return false;
}

void RenderTarget::MakeActive() {
    LUMO_CHECK(IsCreated(), Label(desc) + " was released");
    // Called only for its check: it throws if the attached texture was destroyed, before anything
    // is drawn into a framebuffer that has lost its image.
    if (!desc.attach.texture.IsNull()) Attached();
    detail::StateCache& state = detail::Driver::Get().state;
    state.BindFramebuffer(drawFramebuffer != 0 ? drawFramebuffer : framebuffer);
    state.SetViewport({0, 0, desc.width, desc.height});
}

void RenderTarget::MakeScreenActive() { detail::Driver::Get().BindScreen(); }

void RenderTarget::Clear(bool clearColorBuffer, bool clearDepth, const glm::vec4& clearColor) {
    MakeActive();
    // Requests for buffers the target lacks are dropped, so asking a shadow map to clear both
    // clears just its depth.
    detail::Driver::Get().state.Clear(clearColorBuffer && desc.colorCount > 0,
                                      clearDepth && HasDepth(), clearColor);
}

void RenderTarget::Discard(bool discardColor, bool discardDepth) {
    LUMO_CHECK(IsCreated(), Label(desc) + " was released");
    GLenum attachments[MAX_COLOR_ATTACHMENTS + 1];
    GLsizei count = 0;
    if (discardColor)
        for (int i = 0; i < desc.colorCount; ++i) attachments[count++] = COLOR_ATTACHMENTS[i];
    if (discardDepth && HasDepth()) attachments[count++] = GL_DEPTH_ATTACHMENT;
    if (count == 0) return;
    // On a multisampled target this discards the samples only; the textures keep what the last
    // Resolve wrote. Discarding before Resolve would therefore lose the drawing.
    detail::Driver::Get().state.BindFramebuffer(drawFramebuffer != 0 ? drawFramebuffer
                                                                     : framebuffer);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

// Leaves framebuffer bound for drawing and drawFramebuffer for reading, so a caller that wants to
// draw more samples has to call MakeActive again.
void RenderTarget::Resolve() {
    if (drawFramebuffer == 0) return;
    detail::StateCache& state = detail::Driver::Get().state;
    // The blit reads from the read binding and writes to the draw binding. In the same way,
    // glReadBuffer below changes drawFramebuffer and glDrawBuffers changes framebuffer.
    state.BindFramebuffer(framebuffer);
    state.BindReadFramebuffer(drawFramebuffer);
    state.SetColorMask(ColorMask::RGBA);
    const GLenum none[MAX_COLOR_ATTACHMENTS] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    // A blit copies the read buffer into every draw buffer: one attachment at a time.
    for (int i = 0; i < desc.colorCount; ++i) {
        // With one colour the buffers set at creation already fit. With more, entry i of the list
        // may only be attachment i or GL_NONE, hence the padding: for i = 2 it is GL_NONE,
        // GL_NONE, GL_COLOR_ATTACHMENT2.
        if (desc.colorCount > 1) {
            GLenum only[MAX_COLOR_ATTACHMENTS];
            std::copy(none, none + MAX_COLOR_ATTACHMENTS, only);
            only[i] = COLOR_ATTACHMENTS[i];
            glReadBuffer(COLOR_ATTACHMENTS[i]);
            glDrawBuffers(i + 1, only);
        }
        glBlitFramebuffer(0, 0, desc.width, desc.height, 0, 0, desc.width, desc.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Read and draw buffers are stored in the framebuffer objects, so the selection of the last
    // pass would otherwise stay in force after this call.
    if (desc.colorCount > 1) {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glDrawBuffers(desc.colorCount, COLOR_ATTACHMENTS);
    }
    // Depth can only be blitted between equal formats, which holds because both sides were created
    // from depthFormat. GL_NEAREST is the only filter allowed for it.
    if (depthTexture)
        glBlitFramebuffer(0, 0, desc.width, desc.height, 0, 0, desc.width, desc.height,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

// Stores handle and interned name instead of the pointer, so the reference may outlive the target
// and still name it in an error.
RenderTargetRef::RenderTargetRef(RenderTarget* target)
    : handle(target ? target->Handle() : RenderTargetHandle{}),
      name(target ? detail::InternName(target->Name()) : 0) {}

// Null means that no target was set. A handle whose target has been destroyed throws instead, so
// the two cases cannot be confused.
RenderTarget* RenderTargetRef::Get() const {
    if (handle.IsNull()) return nullptr;
    RenderTarget* target = RenderTarget::Find(handle);
    LUMO_CHECK(target, "render target '" + detail::PropertyName(name) + "' was destroyed");
    return target;
}

}  // namespace lumo::gfx
