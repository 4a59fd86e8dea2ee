#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/gfx/Shader.h"
#include "engine/gfx/detail/PropertySet.h"

namespace lumo::gfx {

class Buffer;
class Renderer;

// A shader plus named values. A value the shader does not declare is kept and ignored; a
// declared value the material lacks falls back to the global of that name.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);

    // Names the material in errors; empty: it goes by its shader's name.
    void SetName(std::string name);
    const std::string& Name() const { return name; }
    Shader& GetShader() const { return *shader; }
    int PassCount() const { return shader->PassCount(); }
    int FindPass(std::string_view passName) const { return shader->FindPass(passName); }

    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetVector(std::string_view name, const glm::vec4& value);
    void SetMatrix(std::string_view name, const glm::mat4& value);
    void SetTexture(std::string_view name, const Texture& texture);
    // For the uniform or storage block of that name.
    void SetBuffer(std::string_view blockName, const Buffer& buffer);

    // Binds the pass's program, render state and values for the draws that follow.
    void SetPass(int pass);
    int SetPass(std::string_view passName);

private:
    friend class Renderer;
    // overrides win over the material's own values (the blit source, for one).
    detail::Program& Bind(int pass, const detail::PropertySet* overrides);

    std::shared_ptr<Shader> shader;
    std::string name;
    detail::PropertySet properties;
};

}  // namespace lumo::gfx
