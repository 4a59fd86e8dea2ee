#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Shader.h"
#include "engine/core/Boxed.h"

namespace lumo::gfx {

class Buffer;
class Renderer;
namespace detail {
class Program;
class PropertySet;
}  // namespace detail

// A shader plus named values. A value the shader does not declare is kept and ignored; a
// declared value the material lacks falls back to the global of that name. Values are set by
// name or by id (Shader::PropertyToId, found once); arrays may be of any length.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy starts with the same shader, values and keywords, and goes its own way.
    Material(const Material& other);
    Material& operator=(const Material& other);
    ~Material();

    // Names the material in errors; empty: it goes by its shader's name.
    void SetName(std::string name);
    const std::string& Name() const { return name; }
    Shader& GetShader() const { return *shader; }
    int PassCount() const { return shader->PassCount(); }
    int FindPass(std::string_view passName) const { return shader->FindPass(passName); }
    // The shader declares it (a uniform, block or #property of some pass).
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    void SetInt(std::string_view name, int value);
    void SetInt(int id, int value);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetVector(int id, const glm::vec4& value);
    // The material's own float values (a colour is a vector): zero where it has none.
    float GetFloat(int id) const { return GetVector(id).x; }
    glm::vec4 GetVector(int id) const;
    // A linear (not sRGB-encoded) colour.
    void SetColor(std::string_view name, const glm::vec4& linear);
    void SetColor(int id, const glm::vec4& linear);
    void SetMatrix(std::string_view name, const glm::mat4& value);
    void SetMatrix(int id, const glm::mat4& value);
    void SetFloatArray(std::string_view name, std::span<const float> values);
    void SetFloatArray(int id, std::span<const float> values);
    void SetVectorArray(std::string_view name, std::span<const glm::vec4> values);
    void SetVectorArray(int id, std::span<const glm::vec4> values);
    void SetMatrixArray(std::string_view name, std::span<const glm::mat4> values);
    void SetMatrixArray(int id, std::span<const glm::mat4> values);
    void SetTexture(std::string_view name, const Texture& texture);
    void SetTexture(int id, const Texture& texture);
    // The texture's <name>_ST vector: xy scale, zw offset of its uvs (1, 1, 0, 0 unless set).
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    glm::vec2 GetTextureOffset(std::string_view name) const;
    // For the uniform or storage block of that name.
    void SetBuffer(std::string_view blockName, const Buffer& buffer);

    // Keywords pick the shader variant compiled with "#define KEYWORD" for each enabled one.
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Starts loading what a bind reads, a level a call: 0 the material, 1 its set of values, 2
    // the values. Code that binds many materials in turn asks for the levels of the next few,
    // one draw apart, so that the driver's work for a draw hides each wait.
    static constexpr int PREFETCH_LEVELS = 3;
    void Prefetch(int level) const;

    // Counts materials made or copied over (a copy may take another shader): passes chosen by
    // material address earlier still hold while it stays the same.
    static std::uint32_t Generation();

    // Binds the pass's program, render state and values for the draws that follow.
    void SetPass(int pass);
    int SetPass(std::string_view passName);

private:
    friend class Renderer;
    // overrides win over the material's own values (the blit source, for one).
    detail::Program& Bind(int pass, const detail::PropertySet* overrides);
    glm::vec4 TextureST(std::string_view name) const;
    void KeywordsChanged();

    // What a bind reads first, together: a frame of many materials visits each once, and every
    // cache line of one costs a miss.
    std::shared_ptr<Shader> shader;
    Boxed<detail::PropertySet> properties;
    detail::Program* lastProgram = nullptr;  // of lastPass; null after a keyword change
    int lastPass = -1;
    // The program of each pass for the keywords, found on first bind after a change.
    std::vector<detail::Program*> programs;
    std::string name;
    std::vector<std::string> keywords;  // sorted
    std::string defines;
    // Moves Generation() on when made or assigned.
    struct GenerationStep {
        GenerationStep();
        GenerationStep(const GenerationStep&);
        GenerationStep& operator=(const GenerationStep&);
    };
    [[no_unique_address]] GenerationStep generationStep;
};

}  // namespace lumo::gfx
