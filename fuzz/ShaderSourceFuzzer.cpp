// A .shader or .compute file through the source parser, as both kinds. Malformed sources are
// refused with lumo::Error; any other exception, or a crash, is a finding.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Error.h"
#include "engine/gfx/detail/ShaderSource.h"

namespace {

using namespace lumo::gfx::detail;

// One include the seeds use; any other name fails as a missing asset would.
std::string ReadInclude(std::string_view path) {
    if (path == "include/VertexInputs.glsl")
        return "layout(location = 0) in vec3 a_Position;\n"
               "layout(location = 2) in vec2 a_UV;\n";
    lumo::Fail("missing asset 'shaders/" + std::string(path) + "'");
}

void Parse(std::string_view text, SourceKind kind) {
    try {
        const ParsedSource source = ParseSource(text, "Fuzz.shader", kind, ReadInclude);
        for (const SourceSection& section : source.sections) {
            // A pass the parser accepts has both stages; every stage gets its prelude.
            if (kind == SourceKind::Shader && (section.vertex.empty() || section.fragment.empty()))
                std::abort();
            StageText(source, Stage::Vertex, section.vertex);
            StageText(source, Stage::Fragment, section.fragment);
            StageText(source, Stage::Compute, section.compute);
        }
    } catch (const lumo::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Parse(text, SourceKind::Shader);
    Parse(text, SourceKind::Compute);
    return 0;
}
