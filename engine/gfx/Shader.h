#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/RenderState.h"
#include "engine/core/Boxed.h"

namespace lumo::gfx {

class Buffer;
class Texture;
namespace detail {
class Program;
class PropertySet;
}  // namespace detail

// A shader asset (assets/shaders/<name>.shader, format in detail/ShaderSource.h): one or more
// passes, each a linked program with its render state. Compile and link errors throw with the
// shader and pass names and the compiler log.
class Shader {
public:
    // Compiled on first use and kept for the life of the graphics context.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::shared_ptr<Shader> FromSource(std::string name, std::string_view text);

    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name; }
    int PassCount() const;
    // -1 when there is no such pass.
    int FindPass(std::string_view passName) const;
    const std::string& PassName(int pass) const;
    // The value of a pass's #tag, empty when it has none of that name.
    std::string_view PassTag(int pass, std::string_view tagName) const;
    // The first pass whose tag has that value, -1 when none.
    int FindPassByTag(std::string_view tagName, std::string_view value) const;
    // The render queue of its Queue tag (2000, geometry, without one).
    int PassQueue(int pass) const;
    // Control points per patch; 0 for a pass without tessellation.
    int PassPatchSize(int pass) const;
    const RenderState& PassState(int pass) const;
    // The draw path's access to a pass's program, and to the variant of it compiled with
    // these "#define KEYWORD\n" lines (sorted, so one keyword set is one variant), made on
    // first use and kept.
    detail::Program& PassProgram(int pass);
    detail::Program& PassProgram(int pass, std::string_view defines);
    // Keyword variants of the pass compiled so far.
    int VariantCount(int pass) const;
    // A #property default or a uniform or block some pass declares.
    bool HasProperty(int id) const;
    // The #property values a material starts with.
    const detail::PropertySet& Defaults() const { return *defaults; }

    static int PropertyToId(std::string_view propertyName);

    // Values every program that declares the uniform sees, unless its material sets its own.
    static void SetGlobalFloat(std::string_view propertyName, float value);
    static void SetGlobalInt(std::string_view propertyName, int value);
    static void SetGlobalVector(std::string_view propertyName, const glm::vec4& value);
    static void SetGlobalMatrix(std::string_view propertyName, const glm::mat4& value);
    static void SetGlobalTexture(std::string_view propertyName, const Texture& texture);
    static void SetGlobalBuffer(std::string_view blockName, const Buffer& buffer);
    // Unsets a global: programs fall back to their defaults.
    static void ClearGlobal(std::string_view propertyName);

private:
    struct Pass;

    Shader(std::string name, std::string_view fileName, std::string_view text);

    std::string name;
    std::vector<Pass> passes;
    Boxed<detail::PropertySet> defaults;
    std::string legend;
};

}  // namespace lumo::gfx
