#include "engine/gfx/Material.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/Buffer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/Program.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {

Material::Material(std::shared_ptr<Shader> materialShader) : shader(std::move(materialShader)) {
    LUMO_CHECK(shader != nullptr, "a material needs a shader");
    properties = shader->Defaults();
    SetName("");
}

void Material::SetName(std::string materialName) {
    name = std::move(materialName);
    properties.SetOwner(name.empty() ? "material of shader '" + shader->Name() + "'"
                                     : "material '" + name + "' (shader '" + shader->Name() +
                                           "')");
}

void Material::SetFloat(std::string_view name, float value) {
    properties.SetFloats(Shader::PropertyToId(name), &value, 1);
}

void Material::SetInt(std::string_view name, int value) {
    properties.SetInts(Shader::PropertyToId(name), &value, 1);
}

void Material::SetVector(std::string_view name, const glm::vec4& value) {
    properties.SetFloats(Shader::PropertyToId(name), glm::value_ptr(value), 4);
}

void Material::SetMatrix(std::string_view name, const glm::mat4& value) {
    properties.SetFloats(Shader::PropertyToId(name), glm::value_ptr(value), 16);
}

void Material::SetTexture(std::string_view name, const Texture& texture) {
    properties.SetTexture(Shader::PropertyToId(name), texture.Handle(), texture.Name());
}

void Material::SetBuffer(std::string_view blockName, const Buffer& buffer) {
    properties.SetBuffer(Shader::PropertyToId(blockName), buffer.Handle(), buffer.Name());
}

void Material::SetPass(int pass) { Bind(pass, nullptr); }

int Material::SetPass(std::string_view passName) {
    const int pass = shader->FindPass(passName);
    LUMO_CHECK(pass >= 0, "shader '" + shader->Name() + "' has no pass '" +
                              std::string(passName) + "'");
    Bind(pass, nullptr);
    return pass;
}

detail::Program& Material::Bind(int pass, const detail::PropertySet* overrides) {
    LUMO_CHECK(pass >= 0 && pass < shader->PassCount(),
               "shader '" + shader->Name() + "' has no pass " + std::to_string(pass));
    detail::Driver& driver = detail::Driver::Get();
    detail::Program& program = shader->PassProgram(pass);
    driver.state.UseProgram(program.Handle());
    driver.state.ApplyRenderState(shader->PassState(pass));
    const detail::PropertySet* sources[] = {overrides, &properties, &detail::GlobalProperties()};
    program.Apply(driver.state, sources);
    return program;
}

}  // namespace lumo::gfx
