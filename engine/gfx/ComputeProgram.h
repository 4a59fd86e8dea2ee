#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Boxed.h"

namespace lumo::gfx {

class Buffer;
class RenderTarget;
class Texture;
namespace detail {
class Program;
class PropertySet;
}  // namespace detail

// Named compute kernels from assets/shaders/<name>.compute, each its own GLSL ES 3.20 program.
// Scalar values apply to every kernel; textures and images are set per kernel.
class ComputeProgram {
public:
    // Compiled on first use and kept for the life of the graphics context.
    static std::shared_ptr<ComputeProgram> Find(std::string_view name);
    static std::shared_ptr<ComputeProgram> FromSource(std::string name, std::string_view text);

    ~ComputeProgram();
    ComputeProgram(const ComputeProgram&) = delete;
    ComputeProgram& operator=(const ComputeProgram&) = delete;

    const std::string& Name() const { return name; }
    bool HasKernel(std::string_view kernelName) const;
    // Throws naming the kernel and the program when there is none of that name.
    int FindKernel(std::string_view kernelName) const;
    // The kernel's local_size, read from the program when it was linked.
    glm::uvec3 GetKernelThreadGroupSizes(int kernel) const;

    void SetFloat(std::string_view propertyName, float value);
    void SetInt(std::string_view propertyName, int value);
    // An int array, or the components of an ivec2..ivec4.
    void SetInts(std::string_view propertyName, std::span<const int> values);
    void SetVector(std::string_view propertyName, const glm::vec4& value);

    // For sampling.
    void SetTexture(int kernel, std::string_view propertyName, const Texture& texture);
    // For image load/store; the image unit is the uniform's layout(binding = N).
    void SetImage(int kernel, std::string_view propertyName, const Texture& texture,
                  int mipLevel = 0);
    void SetImage(int kernel, std::string_view propertyName, const RenderTarget& target);

    // For the storage (or uniform) block of that name.
    void SetBuffer(int kernel, std::string_view blockName, const Buffer& buffer);

    // Runs the kernel, then makes its writes visible to sampling, images, framebuffers,
    // buffers and the CPU.
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);
    // The group counts are three uints at offset in an indirect buffer, written by the GPU.
    void DispatchIndirect(int kernel, const Buffer& arguments, std::size_t offset = 0);

private:
    struct Kernel;

    ComputeProgram(std::string name, std::string_view fileName, std::string_view text);
    Kernel& KernelAt(int kernel);
    const Kernel& KernelAt(int kernel) const;
    Kernel& Prepare(int kernel);
    // The kernel's property id for propertyName, checked to be declared there.
    int KernelProperty(const Kernel& kernel, std::string_view propertyName) const;

    std::string name;
    std::vector<Kernel> kernels;
    Boxed<detail::PropertySet> shared;
};

}  // namespace lumo::gfx
