/*
 * Holds the property values, keywords and looked-up programs with which one shader is drawn.
 * Setters that take a name turn it into an id and store the value in a single property set;
 * nothing reaches GL until Bind. Keywords become define lines that select the program, so changing
 * one drops the cached programs. Bind, which SetPass also goes through, finds the program of a
 * pass, sets the render state and applies the values, and needs the driver to exist.
 */
#include "engine/gfx/Material.h"

#include "engine/gfx/detail/PropertySet.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/Buffer.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/Program.h"
#include "engine/gfx/detail/Resources.h"

namespace lumo::gfx {
namespace {

// Scale in xy and offset in zw: this value leaves uvs unchanged.
constexpr glm::vec4 UNIT_ST{1.0f, 1.0f, 0.0f, 0.0f};

// Materials may be made on loading threads.
std::atomic<std::uint32_t> generation{0};

// The id of "<texture>_ST", kept per texture property id: scrolling uvs each frame builds no
// string.
int STId(int textureId) {
    static std::vector<int> ids;
    // Slots are indexed by property id, with -1 for an id not interned yet. With 3 slots, texture
    // id 7 grows the vector to 8 and fills the new ones with -1.
    if (textureId >= static_cast<int>(ids.size())) ids.resize(textureId + 1, -1);
    if (ids[textureId] < 0)
        ids[textureId] = detail::InternProperty(detail::PropertyName(textureId) + "_ST");
    return ids[textureId];
}

// Guards text that is pasted into a #define line: FOG_ON passes, while an empty word, 2D or one
// with a space does not. The casts matter because the cctype functions are undefined for negative
// char values.
bool IsIdentifier(std::string_view word) {
    if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

}  // namespace

// Counts constructions, copies and assignments alike, so whatever holds a GenerationStep moves the
// counter without code of its own. Relaxed order is enough for a bare count; it does not make
// other data written by one thread visible to another.
Material::GenerationStep::GenerationStep() { generation.fetch_add(1, std::memory_order_relaxed); }
Material::GenerationStep::GenerationStep(const GenerationStep&) : GenerationStep() {}
Material::GenerationStep& Material::GenerationStep::operator=(const GenerationStep&) {
    generation.fetch_add(1, std::memory_order_relaxed);
    return *this;
}

std::uint32_t Material::Generation() { return generation.load(std::memory_order_relaxed); }

// Memberwise: a copy shares the shader and starts with the same keywords and the programs already
// found for them.
Material::Material(const Material& other) = default;
Material& Material::operator=(const Material& other) = default;
Material::~Material() = default;

Material::Material(std::shared_ptr<Shader> materialShader) : shader(std::move(materialShader)) {
    LUMO_CHECK(shader != nullptr, "a material needs a shader");
    *properties = shader->Defaults();
    // One empty slot per pass, filled by Bind on first use, so making a material looks up no
    // program.
    programs.assign(shader->PassCount(), nullptr);
    // Gives the property set an owner label even when the caller never names the material.
    SetName("");
}

void Material::SetName(std::string materialName) {
    name = std::move(materialName);
    // The label used in messages: a material Rock of shader Lit reads "material 'Rock' (shader
    // 'Lit')", an unnamed one "material of shader 'Lit'".
    properties->SetOwner(name.empty()
                             ? "material of shader '" + shader->Name() + "'"
                             : "material '" + name + "' (shader '" + shader->Name() + "')");
}

// Asks the shader, not the stored values, so setting a property the shader lacks does not make
// this true.
bool Material::HasProperty(std::string_view property) const {
    return shader->HasProperty(Shader::PropertyToId(property));
}

bool Material::HasProperty(int id) const { return shader->HasProperty(id); }

void Material::SetFloat(std::string_view property, float value) {
    SetFloat(Shader::PropertyToId(property), value);
}

void Material::SetFloat(int id, float value) { properties->SetFloats(id, &value, 1); }

void Material::SetInt(std::string_view property, int value) {
    SetInt(Shader::PropertyToId(property), value);
}

void Material::SetInt(int id, int value) { properties->SetInts(id, &value, 1); }

void Material::SetVector(std::string_view property, const glm::vec4& value) {
    SetVector(Shader::PropertyToId(property), value);
}

void Material::SetVector(int id, const glm::vec4& value) {
    properties->SetFloats(id, glm::value_ptr(value), 4);
}

glm::vec4 Material::GetVector(int id) const {
    glm::vec4 result(0.0f);
    const detail::PropertyValue* value = properties->Find(id);
    if (!value || value->kind != detail::PropertyKind::Floats) return result;
    const float* floats = properties->Floats(*value);
    // Copies at most four floats and leaves the rest zero: after SetFloat(id, 2) the result is (2,
    // 0, 0, 0). A property that is absent or not made of floats has already returned zeros above.
    for (int i = 0; i < std::min(value->count, 4); ++i) result[i] = floats[i];
    return result;
}

void Material::SetColor(std::string_view property, const glm::vec4& linear) {
    SetVector(Shader::PropertyToId(property), linear);
}

// Stored as given, with no colour space conversion; the caller supplies linear values.
void Material::SetColor(int id, const glm::vec4& linear) { SetVector(id, linear); }

void Material::SetMatrix(std::string_view property, const glm::mat4& value) {
    SetMatrix(Shader::PropertyToId(property), value);
}

void Material::SetMatrix(int id, const glm::mat4& value) {
    properties->SetFloats(id, glm::value_ptr(value), 16);
}

void Material::SetFloatArray(std::string_view property, std::span<const float> values) {
    SetFloatArray(Shader::PropertyToId(property), values);
}

void Material::SetFloatArray(int id, std::span<const float> values) {
    properties->SetFloats(id, values.data(), static_cast<int>(values.size()));
}

void Material::SetVectorArray(std::string_view property, std::span<const glm::vec4> values) {
    SetVectorArray(Shader::PropertyToId(property), values);
}

void Material::SetVectorArray(int id, std::span<const glm::vec4> values) {
    // The set counts single floats, so two vectors are passed as 8 and, in SetMatrixArray, two
    // matrices as 32.
    properties->SetFloats(id, reinterpret_cast<const float*>(values.data()),
                          static_cast<int>(values.size()) * 4);
}

void Material::SetMatrixArray(std::string_view property, std::span<const glm::mat4> values) {
    SetMatrixArray(Shader::PropertyToId(property), values);
}

void Material::SetMatrixArray(int id, std::span<const glm::mat4> values) {
    properties->SetFloats(id, reinterpret_cast<const float*>(values.data()),
                          static_cast<int>(values.size()) * 16);
}

void Material::SetTexture(std::string_view property, const Texture& texture) {
    SetTexture(Shader::PropertyToId(property), texture);
}

void Material::SetTexture(int id, const Texture& texture) {
    // The set receives the texture's handle and name, not the Texture object, so the caller still
    // owns the texture.
    properties->SetTexture(id, texture.Handle(), texture.Name());
}

glm::vec4 Material::TextureST(std::string_view texture) const {
    const int id = STId(Shader::PropertyToId(texture));
    const detail::PropertyValue* value = properties->Find(id);
    if (!value || value->kind != detail::PropertyKind::Floats) return UNIT_ST;
    glm::vec4 st = UNIT_ST;
    // Starts from the unit value, so a shorter property fills only its front: two floats (2, 3)
    // give (2, 3, 0, 0).
    std::copy_n(properties->Floats(*value), std::min(value->count, 4), glm::value_ptr(st));
    return st;
}

void Material::SetTextureScale(std::string_view texture, const glm::vec2& scale) {
    // Scale and offset share one vector, so the present value is read first to keep the other
    // half. With offset (0.5, 0), setting scale (2, 2) stores (2, 2, 0.5, 0).
    const glm::vec4 st = TextureST(texture);
    SetVector(STId(Shader::PropertyToId(texture)), glm::vec4(scale, st.z, st.w));
}

void Material::SetTextureOffset(std::string_view texture, const glm::vec2& offset) {
    const glm::vec4 st = TextureST(texture);
    SetVector(STId(Shader::PropertyToId(texture)), glm::vec4(st.x, st.y, offset));
}

glm::vec2 Material::GetTextureScale(std::string_view texture) const {
    return glm::vec2(TextureST(texture));
}

glm::vec2 Material::GetTextureOffset(std::string_view texture) const {
    const glm::vec4 st = TextureST(texture);
    return {st.z, st.w};
}

void Material::SetBuffer(std::string_view blockName, const Buffer& buffer) {
    // Block names draw their ids from the same table as property names.
    properties->SetBuffer(Shader::PropertyToId(blockName), buffer.Handle(), buffer.Name());
}

void Material::EnableKeyword(std::string_view keyword) {
    LUMO_CHECK(IsIdentifier(keyword),
               properties->Owner() + ": keyword '" + std::string(keyword) + "' is not a GLSL name");
    // The list stays sorted and free of duplicates, which the binary searches here rely on. It
    // also makes the define text independent of the order in which keywords were enabled.
    const auto at = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    // Enabling a keyword twice stops here and keeps the cached programs.
    if (at != keywords.end() && *at == keyword) return;
    keywords.insert(at, std::string(keyword));
    KeywordsChanged();
}

void Material::DisableKeyword(std::string_view keyword) {
    const auto at = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    if (at == keywords.end() || *at != keyword) return;
    keywords.erase(at);
    KeywordsChanged();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords.begin(), keywords.end(), keyword);
}

// Rebuilds the define text; keywords A and B give one #define line each, A first. Every cached
// program was looked up with the old text, so all slots are emptied.
void Material::KeywordsChanged() {
    defines.clear();
    for (const std::string& keyword : keywords) defines += "#define " + keyword + "\n";
    std::fill(programs.begin(), programs.end(), nullptr);
    // Without this, Bind would go on using the old program while the pass stays the same.
    lastProgram = nullptr;
}

// Level 0 fetches the material, level 1 its property set and level 2 what the set points to. A
// level reads memory fetched by the one before, so calling them in order, with other work between,
// avoids stalls.
void Material::Prefetch(int level) const {
    if (level == 0)
        __builtin_prefetch(this);
    else if (level == 1)
        __builtin_prefetch(&*properties);
    else
        properties->Prefetch();
}

void Material::SetPass(int pass) { Bind(pass, nullptr); }

int Material::SetPass(std::string_view passName) {
    const int pass = shader->FindPass(passName);
    LUMO_CHECK(pass >= 0,
               "shader '" + shader->Name() + "' has no pass '" + std::string(passName) + "'");
    Bind(pass, nullptr);
    return pass;
}

detail::Program& Material::Bind(int pass, const detail::PropertySet* overrides) {
    LUMO_CHECK(pass >= 0 && pass < shader->PassCount(),
               "shader '" + shader->Name() + "' has no pass " + std::to_string(pass));
    detail::Driver& driver = detail::Driver::Get();
    // The shader is asked only when a slot is empty. Binding passes 0, 0, 1, 0 asks for pass 0,
    // reuses lastProgram, asks for pass 1, then finds pass 0 in its slot.
    if (pass != lastPass || !lastProgram) {
        // A reference to the slot, so the assignment below fills the cache itself.
        detail::Program*& program = programs[pass];
        if (!program) program = &shader->PassProgram(pass, defines);
        lastProgram = program;
        lastPass = pass;
    }
    driver.state.UseProgram(lastProgram->Handle());
    driver.state.ApplyRenderState(shader->PassState(pass));
    // Runs from the narrowest source to the widest: the draw's overrides, this material, then the
    // globals. The first entry is null when the call comes from SetPass.
    const detail::PropertySet* sources[] = {overrides, &*properties, &detail::GlobalProperties()};
    lastProgram->Apply(driver.state, sources);
    return *lastProgram;
}

}  // namespace lumo::gfx
