/*
 * Compiles the kernels of one compute source into separate GL programs and runs them with the
 * values set beforehand. Setters only record: scalars and vectors go into a set shared by all
 * kernels, while textures, images and buffers go into the chosen kernel's own set. A dispatch then
 * makes that kernel's program current, applies the recorded values together with the global ones,
 * runs it and issues a memory barrier. Callers address kernels by index, which FindKernel gives
 * for a name.
 */
#include "engine/gfx/ComputeProgram.h"

#include "engine/core/Error.h"
#include "engine/gfx/Buffer.h"
#include "engine/gfx/RenderTarget.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/GLFormats.h"
#include "engine/gfx/detail/Program.h"
#include "engine/gfx/detail/Resources.h"
#include "engine/gfx/detail/ShaderSource.h"

namespace lumo::gfx {
namespace {

// Barrier bits name how the data is used afterwards, not how it was written.
// GL_COMMAND_BARRIER_BIT, for one, lets a later DispatchIndirect read group counts that a kernel
// has just stored.
constexpr GLbitfield DISPATCH_BARRIERS =
    GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT | GL_FRAMEBUFFER_BARRIER_BIT |
    GL_TEXTURE_UPDATE_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT |
    GL_UNIFORM_BARRIER_BIT | GL_COMMAND_BARRIER_BIT | GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT |
    GL_ELEMENT_ARRAY_BARRIER_BIT;

}  // namespace

// Defined here so that the header can do with forward declarations of Program and PropertySet.
struct ComputeProgram::Kernel {
    std::string name;
    detail::Program program;
    detail::PropertySet resources;
};

ComputeProgram::ComputeProgram(std::string programName, std::string_view fileName,
                               std::string_view text)
    : name(std::move(programName)) {
    const detail::ParsedSource source =
        detail::ParseSource(text, fileName, detail::SourceKind::Compute, detail::ReadShaderAsset);
    LUMO_CHECK(!source.sections.empty(), "compute program '" + name + "' has no #kernel");
    kernels.reserve(source.sections.size());
    for (const detail::SourceSection& section : source.sections) {
        // Each kernel gets its own text from the common source and its section, so one file yields
        // as many programs as it has sections.
        const std::string code = detail::StageText(source, detail::Stage::Compute, section.compute);
        const detail::StageSource stage[] = {{GL_COMPUTE_SHADER, code}};
        kernels.push_back(
            {section.name,
             detail::Program(stage, "compute program '" + name + "' kernel '" + section.name + "'",
                             source.legend),
             {}});
        // The owner text names both the kernel and the program, while the shared set below names
        // just the program.
        kernels.back().resources.SetOwner("kernel '" + section.name + "' of compute program '" +
                                          name + "'");
    }
    shared->SetOwner("compute program '" + name + "'");
}

ComputeProgram::~ComputeProgram() = default;

std::shared_ptr<ComputeProgram> ComputeProgram::Find(std::string_view programName) {
    auto& cache = detail::Driver::Get().computePrograms;
    const auto found = cache.find(programName);
    if (found != cache.end()) return found->second;
    const std::string file = std::string(programName) + ".compute";
    // Compiling comes before caching: if it throws, nothing is stored and the next call tries
    // again.
    std::shared_ptr<ComputeProgram> program(
        new ComputeProgram(std::string(programName), file, detail::ReadShaderAsset(file)));
    cache.emplace(std::string(programName), program);
    return program;
}

// Skips the cache, so each call compiles anew and Find does not return the result. The caller's
// pointer alone keeps it alive.
std::shared_ptr<ComputeProgram> ComputeProgram::FromSource(std::string programName,
                                                           std::string_view text) {
    // Built before programName is moved from in the next statement.
    const std::string file = programName + ".compute";
    return std::shared_ptr<ComputeProgram>(new ComputeProgram(std::move(programName), file, text));
}

bool ComputeProgram::HasKernel(std::string_view kernelName) const {
    for (const Kernel& kernel : kernels)
        if (kernel.name == kernelName) return true;
    return false;
}

int ComputeProgram::FindKernel(std::string_view kernelName) const {
    for (std::size_t i = 0; i < kernels.size(); ++i)
        if (kernels[i].name == kernelName) return static_cast<int>(i);
    // Unlike HasKernel, a missing name is an error here, so callers with an optional kernel should
    // ask HasKernel first.
    Fail("kernel '" + std::string(kernelName) + "' not found in compute program '" + name + "' (" +
         name + ".compute)");
}

ComputeProgram::Kernel& ComputeProgram::KernelAt(int kernel) {
    LUMO_CHECK(kernel >= 0 && kernel < static_cast<int>(kernels.size()),
               "compute program '" + name + "' has no kernel " + std::to_string(kernel));
    return kernels[kernel];
}

const ComputeProgram::Kernel& ComputeProgram::KernelAt(int kernel) const {
    // The cast is sound because the other overload changes nothing; it shares the range check.
    return const_cast<ComputeProgram*>(this)->KernelAt(kernel);
}

glm::uvec3 ComputeProgram::GetKernelThreadGroupSizes(int kernel) const {
    return KernelAt(kernel).program.WorkGroupSize();
}

// Shared values are stored without checking that a kernel declares the name, unlike the per-kernel
// setters, which go through KernelProperty.
void ComputeProgram::SetFloat(std::string_view propertyName, float value) {
    shared->SetFloats(detail::InternProperty(propertyName), &value, 1);
}

void ComputeProgram::SetInt(std::string_view propertyName, int value) {
    shared->SetInts(detail::InternProperty(propertyName), &value, 1);
}

void ComputeProgram::SetInts(std::string_view propertyName, std::span<const int> values) {
    shared->SetInts(detail::InternProperty(propertyName), values.data(),
                    static_cast<int>(values.size()));
}

void ComputeProgram::SetVector(std::string_view propertyName, const glm::vec4& value) {
    // Passes the four components as consecutive floats starting at x.
    shared->SetFloats(detail::InternProperty(propertyName), &value.x, 4);
}

int ComputeProgram::KernelProperty(const Kernel& kernel, std::string_view propertyName) const {
    const int id = detail::InternProperty(propertyName);
    // Catches a misspelt name when it is set, rather than leaving the kernel to run without the
    // resource. A name that the linked program has no slot for fails too.
    LUMO_CHECK(kernel.program.FindSlot(id) != nullptr,
               "kernel '" + kernel.name + "' of compute program '" + name + "' uses no '" +
                   std::string(propertyName) + "'");
    return id;
}

void ComputeProgram::SetTexture(int kernel, std::string_view propertyName, const Texture& texture) {
    Kernel& target = KernelAt(kernel);
    target.resources.SetTexture(KernelProperty(target, propertyName), texture.Handle(),
                                texture.Name());
}

void ComputeProgram::SetImage(int kernel, std::string_view propertyName, const Texture& texture,
                              int mipLevel) {
    Kernel& target = KernelAt(kernel);
    // Image access needs storage prepared for it at creation, so a plain texture is refused here,
    // before any dispatch.
    LUMO_CHECK(texture.RandomWrite(), "texture '" + texture.Name() +
                                          "' was not created with randomWrite, so kernel '" +
                                          target.name + "' cannot bind it as an image");
    // The GL format is recorded with the handle because binding an image unit takes an explicit
    // format and mip level.
    target.resources.SetImage(KernelProperty(target, propertyName), texture.Handle(),
                              texture.Name(), detail::ToGL(texture.Format()).internalFormat,
                              mipLevel);
}

void ComputeProgram::SetImage(int kernel, std::string_view propertyName,
                              const RenderTarget& target) {
    // A render target is bound through its colour texture at mip 0, so that texture has to pass
    // the same randomWrite check.
    SetImage(kernel, propertyName, target.ColorTexture(), 0);
}

void ComputeProgram::SetBuffer(int kernel, std::string_view blockName, const Buffer& buffer) {
    Kernel& target = KernelAt(kernel);
    // The handle and name are recorded, not the buffer itself, so the buffer has to be alive still
    // when the kernel is dispatched.
    target.resources.SetBuffer(KernelProperty(target, blockName), buffer.Handle(), buffer.Name());
}

ComputeProgram::Kernel& ComputeProgram::Prepare(int kernel) {
    Kernel& target = KernelAt(kernel);
    detail::Driver& driver = detail::Driver::Get();
    driver.state.UseProgram(target.program.Handle());
    // Listed from the most specific to the most general: this kernel's resources, the program's
    // shared values, then the globals.
    const detail::PropertySet* sources[] = {&target.resources, &*shared,
                                            &detail::GlobalProperties()};
    target.program.Apply(driver.state, sources);
    return target;
}

void ComputeProgram::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    Prepare(kernel);
    glDispatchCompute(groupsX, groupsY, groupsZ);
    glMemoryBarrier(DISPATCH_BARRIERS);
}

void ComputeProgram::DispatchIndirect(int kernel, const Buffer& arguments, std::size_t offset) {
    // The three counts take 12 bytes, and GL wants the offset to be a multiple of 4. In a 16-byte
    // buffer offset 4 passes, as 4 + 12 = 16, while 8 would reach 20 and fails.
    LUMO_CHECK(arguments.Target() == BufferTarget::Indirect && offset % 4 == 0 &&
                   offset + 12 <= arguments.Size(),
               "DispatchIndirect: buffer '" + arguments.Name() +
                   "' is no indirect buffer with three uints at " + std::to_string(offset));
    Prepare(kernel);
    // The dispatch takes its counts from whichever buffer is bound to this target, so the binding
    // has to come before the call.
    glBindBuffer(GL_DISPATCH_INDIRECT_BUFFER, detail::Buffers().Find(arguments.Handle())->name);
    glDispatchComputeIndirect(static_cast<GLintptr>(offset));
    glMemoryBarrier(DISPATCH_BARRIERS);
}

}  // namespace lumo::gfx
