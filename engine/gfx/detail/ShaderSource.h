#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/RenderState.h"

namespace lumo::gfx::detail {

// A .shader file is common code, then passes:
//   #pass Name
//   #blend off|alpha|additive|premultiplied   #ztest lequal|less|equal|greater|gequal|always
//   #zwrite on|off                            #cull back|front|off
//   #vertex   ...code...   #fragment   ...code...
// A .compute file is common code, then kernels, each a whole compute stage:
//   #kernel Name   ...code with layout(local_size_x = ...) in; and main()...
// Before the first section, `#property _Color 1 1 1 1` gives a value materials start with.
// `#include "path"` (relative to the shaders folder) works anywhere. Every chunk carries #line
// markers, so compiler logs give the file's own line numbers.
enum class SourceKind { Shader, Compute };

struct SourceSection {
    std::string name;
    RenderState state;
    std::string vertex;
    std::string fragment;
    std::string compute;
};

struct PropertyDefault {
    std::string name;
    std::vector<float> values;
};

struct ParsedSource {
    std::vector<PropertyDefault> defaults;
    std::string common;
    std::string legend;  // which source-string number is which file, when files were included
    std::vector<SourceSection> sections;
};

using IncludeReader = std::function<std::string(std::string_view path)>;

ParsedSource ParseSource(std::string_view text, std::string_view fileName, SourceKind kind,
                         const IncludeReader& readInclude);

// Reads a file of the shaders folder under the asset root.
std::string ReadShaderAsset(std::string_view path);

// The complete GLSL ES 3.20 text of one stage: version, default precisions, common, stage.
std::string StageText(const ParsedSource& source, const std::string& stage);

}  // namespace lumo::gfx::detail
