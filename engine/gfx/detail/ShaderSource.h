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
//   #colormask rgba|rgb|a
//   #tag Name Value    (any number; Queue is Background, Geometry, AlphaTest, Transparent or
//                       Overlay, optionally +N or -N, or a number)
//   #patch N           control points per patch, for passes with tessellation
//   #vertex ...code...   [#tesscontrol ...code... #tesseval ...code...]   [#geometry ...code...]
//   #fragment ...code...
// A .compute file is common code, then kernels, each a whole compute stage:
//   #kernel Name   ...code with layout(local_size_x = ...) in; and main()...
// Before the first section, `#property _Color 1 1 1 1` gives a value materials start with.
// `#include "path"` (relative to the shaders folder) works anywhere. Every chunk carries #line
// markers, so compiler logs give the file's own line numbers.
enum class SourceKind { Shader, Compute };

struct PassTag {
    std::string name;
    std::string value;
};

struct SourceSection {
    std::string name;
    RenderState state;
    std::vector<PassTag> tags;
    int queue = GEOMETRY_QUEUE;
    int patchSize = 0;  // 0: no tessellation
    std::string vertex;
    std::string tessControl;
    std::string tessEvaluation;
    std::string geometry;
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

enum class Stage { Vertex, TessControl, TessEvaluation, Geometry, Fragment, Compute };

// The complete GLSL ES 3.20 text of one stage: version, default precisions, the stage's name as
// a define (LUMO_VERTEX_STAGE, ... LUMO_COMPUTE_STAGE, for common code that differs), common
// code, the stage's code.
std::string StageText(const ParsedSource& source, Stage stage, const std::string& code);

}  // namespace lumo::gfx::detail
