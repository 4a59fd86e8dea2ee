/*
 * Turns shader text into linked passes and answers lookups on them by index, name or tag. Find and
 * FromSource both go through the constructor, which parses the text, compiles the passes this
 * device can run and gathers the property defaults. After that the list of passes is fixed, and
 * what still grows is a pass's map of keyword variants, filled by PassProgram on demand. The
 * SetGlobal functions touch no shader object: they write to one shared property store under the
 * interned id of the name. Find keeps its cache in the current Driver, so that must exist first.
 */
#include "engine/gfx/Shader.h"

#include <iterator>
#include <memory>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Error.h"
#include "engine/gfx/Buffer.h"
#include "engine/gfx/DeviceInfo.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/NameMap.h"
#include "engine/gfx/detail/Program.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/ShaderSource.h"

namespace lumo::gfx {

// One compiled pass. Its program is the one without keywords; the variants beside it start empty
// and are built later from stageTexts.
struct Shader::Pass {
    std::string name;
    RenderState state;
    std::vector<detail::PassTag> tags;
    int queue;
    int patchSize;
    detail::Program program;
    // What keyword variants compile from: each stage's complete text.
    std::vector<std::pair<unsigned, std::string>> stageTexts;
    // Keyed by the exact define text. The programs sit behind pointers, so a reference that
    // PassProgram handed out stays valid when the map grows.
    detail::NameMap<std::unique_ptr<detail::Program>> variants;
};

Shader::Shader(std::string shaderName, std::string_view fileName, std::string_view text)
    : name(std::move(shaderName)) {
    const detail::ParsedSource source =
        detail::ParseSource(text, fileName, detail::SourceKind::Shader, detail::ReadShaderAsset);
    LUMO_CHECK(!source.sections.empty(), "shader '" + name + "' has no #pass");
    for (const detail::PropertyDefault& property : source.defaults)
        defaults->SetFloats(detail::InternProperty(property.name), property.values.data(),
                            static_cast<int>(property.values.size()));
    // An upper bound: sections skipped below leave the room unused.
    passes.reserve(source.sections.size());
    // Below shader level 50 tessellation does not compile: such passes are left out, and the
    // shader's other passes (a plain one with the same tags) serve in their place.
    const bool tessellation = GetDeviceInfo().graphicsShaderLevel >= 50;
    for (const detail::SourceSection& section : source.sections) {
        if (section.patchSize > 0 && !tessellation) continue;
        struct Written {
            unsigned glStage;
            detail::Stage stage;
            const std::string* code;
        };
        // A stage the section does not write has empty code and is passed over below, so a pass
        // with just vertex and fragment code yields two entries.
        const Written written[] = {
            {GL_VERTEX_SHADER, detail::Stage::Vertex, &section.vertex},
            {GL_TESS_CONTROL_SHADER, detail::Stage::TessControl, &section.tessControl},
            {GL_TESS_EVALUATION_SHADER, detail::Stage::TessEvaluation, &section.tessEvaluation},
            {GL_GEOMETRY_SHADER, detail::Stage::Geometry, &section.geometry},
            {GL_FRAGMENT_SHADER, detail::Stage::Fragment, &section.fragment}};
        // texts[i] belongs to stages[i], as both leave out the same empty stages. Reserving room
        // for every stage keeps push_back from moving the strings while stages is filled from
        // texts.back().
        std::vector<std::string> texts;
        std::vector<detail::StageSource> stages;
        texts.reserve(std::size(written));
        for (const Written& stage : written) {
            if (stage.code->empty()) continue;
            texts.push_back(detail::StageText(source, stage.stage, *stage.code));
            stages.push_back({stage.glStage, texts.back()});
        }
        detail::Program program(stages, "shader '" + name + "' pass '" + section.name + "'",
                                source.legend);
        // The texts may be moved out only now that the program has been built from them; the pass
        // keeps them for its variants.
        std::vector<std::pair<unsigned, std::string>> kept;
        for (std::size_t i = 0; i < stages.size(); ++i)
            kept.emplace_back(stages[i].stage, std::move(texts[i]));
        passes.push_back({section.name,
                          section.state,
                          section.tags,
                          section.queue,
                          section.patchSize,
                          std::move(program),
                          std::move(kept),
                          {}});
    }
    // The sections were checked to be non-empty above, so an empty list here means the loop
    // skipped every one for its tessellation.
    LUMO_CHECK(!passes.empty(),
               "shader '" + name + "' has no pass this device can run: each needs tessellation");
    // Kept because variants are compiled after the parsed source is gone and hand the same legend
    // to their programs.
    legend = source.legend;
    // A texture's _ST starts as no scale and no offset, not as zeros.
    constexpr float UNIT_ST[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    // For a sampler _MainTex this looks up _MainTex_ST and gives it 1, 1, 0, 0, provided the same
    // pass's program has that uniform and neither a #property line nor an earlier pass has set it.
    for (const Pass& pass : passes)
        for (const detail::UniformSlot& slot : pass.program.Slots()) {
            if (slot.opaque != detail::Opaque::Sampler) continue;
            const int st = detail::InternProperty(detail::PropertyName(slot.id) + "_ST");
            if (pass.program.FindSlot(st) && !defaults->Find(st))
                defaults->SetFloats(st, UNIT_ST, 4);
        }
}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Find(std::string_view shaderName) {
    auto& cache = detail::Driver::Get().shaders;
    const auto found = cache.find(shaderName);
    if (found != cache.end()) return found->second;
    const std::string file = std::string(shaderName) + ".shader";
    std::shared_ptr<Shader> shader(
        new Shader(std::string(shaderName), file, detail::ReadShaderAsset(file)));
    // Stored only once construction has succeeded: if reading or compiling throws, the cache stays
    // as it was and the next call tries again.
    cache.emplace(std::string(shaderName), shader);
    return shader;
}

// Not entered in the cache: two calls with one name give two separate shaders, and Find returns
// neither.
std::shared_ptr<Shader> Shader::FromSource(std::string shaderName, std::string_view text) {
    // Has to be built before shaderName is moved from.
    const std::string file = shaderName + ".shader";
    return std::shared_ptr<Shader>(new Shader(std::move(shaderName), file, text));
}

int Shader::PassCount() const { return static_cast<int>(passes.size()); }

int Shader::FindPass(std::string_view passName) const {
    for (std::size_t i = 0; i < passes.size(); ++i)
        if (passes[i].name == passName) return static_cast<int>(i);
    return -1;
}

// at() throws std::out_of_range for a bad index, also for the -1 of a failed FindPass, which
// converts to a huge unsigned value.
const std::string& Shader::PassName(int pass) const { return passes.at(pass).name; }

// The first tag of that name wins. The result is a view, not a copy, so use it while the shader
// lives.
std::string_view Shader::PassTag(int pass, std::string_view tagName) const {
    for (const detail::PassTag& tag : passes.at(pass).tags)
        if (tag.name == tagName) return tag.value;
    return {};
}

// A missing tag reads as empty, so asking for an empty value also finds a pass that lacks the tag.
int Shader::FindPassByTag(std::string_view tagName, std::string_view value) const {
    for (std::size_t i = 0; i < passes.size(); ++i)
        if (PassTag(static_cast<int>(i), tagName) == value) return static_cast<int>(i);
    return -1;
}

int Shader::PassQueue(int pass) const { return passes.at(pass).queue; }
int Shader::PassPatchSize(int pass) const { return passes.at(pass).patchSize; }
const RenderState& Shader::PassState(int pass) const { return passes.at(pass).state; }
// The index is not checked here, unlike in the getters above: it must lie between 0 and
// PassCount() - 1.
detail::Program& Shader::PassProgram(int pass) { return passes[pass].program; }

// The lookup compares the whole define text, so the same keywords in another order would compile a
// second variant.
detail::Program& Shader::PassProgram(int pass, std::string_view defines) {
    Pass& target = passes[pass];
    if (defines.empty()) return target.program;
    const auto found = target.variants.find(defines);
    if (found != target.variants.end()) return *found->second;
    std::vector<detail::StageSource> stages;
    for (const auto& [stage, text] : target.stageTexts) stages.push_back({stage, text, defines});
    std::string keywords;
    // Collects the keyword names for the program's label. In "#define FOG\n#define SHADOWS\n" the
    // first name starts at 8 and ends at 11, the next starts at 20, giving "FOG SHADOWS". Without
    // a last newline, substr takes the rest.
    for (std::size_t at = 0; (at = defines.find("#define ", at)) != std::string_view::npos;) {
        at += 8;
        const std::size_t end = defines.find('\n', at);
        if (!keywords.empty()) keywords += ' ';
        keywords += defines.substr(at, end - at);
    }
    auto program = std::make_unique<detail::Program>(
        stages, "shader '" + name + "' pass '" + target.name + "' keywords '" + keywords + "'",
        legend);
    // Inserted after the compile, so one that throws leaves no entry behind.
    return *target.variants.emplace(std::string(defines), std::move(program)).first->second;
}

int Shader::VariantCount(int pass) const {
    return static_cast<int>(passes.at(pass).variants.size());
}

// Looks at the programs compiled without keywords, not at the variants.
bool Shader::HasProperty(int id) const {
    if (defaults->Find(id)) return true;
    for (const Pass& pass : passes)
        if (pass.program.FindSlot(id)) return true;
    return false;
}

int Shader::PropertyToId(std::string_view propertyName) {
    return detail::InternProperty(propertyName);
}

void Shader::SetGlobalFloat(std::string_view propertyName, float value) {
    detail::GlobalProperties().SetFloats(PropertyToId(propertyName), &value, 1);
}

void Shader::SetGlobalInt(std::string_view propertyName, int value) {
    detail::GlobalProperties().SetInts(PropertyToId(propertyName), &value, 1);
}

void Shader::SetGlobalVector(std::string_view propertyName, const glm::vec4& value) {
    detail::GlobalProperties().SetFloats(PropertyToId(propertyName), glm::value_ptr(value), 4);
}

// glm keeps the 16 floats contiguous, column after column, which is the order GL reads.
void Shader::SetGlobalMatrix(std::string_view propertyName, const glm::mat4& value) {
    detail::GlobalProperties().SetFloats(PropertyToId(propertyName), glm::value_ptr(value), 16);
}

// Stores the handle, not the texture, so setting a global does not keep the texture alive.
void Shader::SetGlobalTexture(std::string_view propertyName, const Texture& texture) {
    detail::GlobalProperties().SetTexture(PropertyToId(propertyName), texture.Handle(),
                                          texture.Name());
}

// Block names are interned in the same id space as uniform names.
void Shader::SetGlobalBuffer(std::string_view blockName, const Buffer& buffer) {
    detail::GlobalProperties().SetBuffer(PropertyToId(blockName), buffer.Handle(), buffer.Name());
}

void Shader::ClearGlobal(std::string_view propertyName) {
    detail::GlobalProperties().Remove(PropertyToId(propertyName));
}

}  // namespace lumo::gfx
