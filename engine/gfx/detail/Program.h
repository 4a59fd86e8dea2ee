#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace lumo::gfx::detail {

class PropertySet;
class StateCache;

struct StageSource {
    unsigned stage;  // GL_VERTEX_SHADER, GL_FRAGMENT_SHADER or GL_COMPUTE_SHADER
    std::string_view code;
    std::string_view defines = {};  // "#define KEYWORD\n" lines of a variant
};

enum class Opaque : std::uint8_t { None, Sampler, Image, UniformBlock, StorageBlock };

// A uniform the program declares, with everything needed to set it found once at link time.
struct UniformSlot {
    int id = 0;
    unsigned type = 0;
    int location = -1;
    int arraySize = 1;
    Opaque opaque = Opaque::None;
    bool shadow = false;    // a shadow sampler: only compared depth textures
    unsigned target = 0;    // GL texture target a sampler or image reads
    int unit = -1;          // texture unit of a sampler, image unit of an image, block binding
    unsigned fallback = 0;  // GL texture a sampler reads when given none
    std::uint64_t appliedStamp = 0;
};

// A linked GL program with its uniforms reflected; samplers get fixed texture units.
class Program {
public:
    // label names the program in errors ("shader 'Lit' pass 'Forward'"); legend maps the
    // compiler's source-string numbers to files.
    Program(std::span<const StageSource> stages, std::string label, std::string_view legend);
    ~Program();
    Program(Program&& other) noexcept;
    Program& operator=(Program&&) = delete;
    Program(const Program&) = delete;

    unsigned Handle() const { return handle; }
    // Compute programs only, read once at link.
    const glm::uvec3& WorkGroupSize() const { return workGroupSize; }
    const UniformSlot* FindSlot(int id) const;
    std::span<const UniformSlot> Slots() const { return slots; }

    // Sets every declared uniform from the first source that holds it; samplers with no value
    // sample white (shadow samplers: lit). Values already uploaded (same stamp) are skipped.
    void Apply(StateCache& state, std::span<const PropertySet* const> sources);

private:
    void Reflect();
    void ReflectBlocks();

    unsigned handle = 0;
    std::string label;
    std::vector<UniformSlot> slots;
    std::vector<float> scratchFloats;
    std::vector<int> scratchInts;
    glm::uvec3 workGroupSize{0};
};

}  // namespace lumo::gfx::detail
