/*
 * Walks the shader asset tree, cuts each source into its sections and stages, writes each stage
 * that has code to a scratch file and runs glslangValidator on it. It uses no GL fixture, so the
 * verdict comes from the validator's exit code alone. The scratch folder has to exist before the
 * first write and is removed only after the last stage was checked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/gfx/detail/ShaderSource.h"
#include "support/RunCommand.h"

namespace lumo::gfx::detail {
namespace {

namespace fs = std::filesystem;

// Every stage of every shader and compute program under assets/ compiles as GLSL ES 3.20
// offline, so that a mistake shows here and not only on the driver that rejects it.
TEST(ShaderValidationTest, EveryShaderAssetPassesGlslangValidator) {
    // Stops the test here, since without the tool each later run would fail and read like a shader
    // error.
    ASSERT_EQ(std::system("command -v glslangValidator > /dev/null"), 0)
        << "glslangValidator is missing: scripts/setup installs glslang-tools";
    const fs::path shaders = fs::path(Application::StreamingAssetsPath()) / "shaders";
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path scratch =
        fs::temp_directory_path() / ("lumo-glslang-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    int checked = 0;
    // Internal shaders sit in folders of their own ("Hidden/Alpha").
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shaders)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".shader" && extension != ".compute") continue;
        const std::string name = fs::relative(entry.path(), shaders).string();
        const SourceKind kind = extension == ".shader" ? SourceKind::Shader : SourceKind::Compute;
        // One scratch folder for all: "Hidden/Alpha" writes Hidden-Alpha.*.
        std::string stem = fs::path(name).replace_extension().string();
        // A slash left in the stem would point into a subfolder that is never created, and the
        // write would fail silently.
        std::replace(stem.begin(), stem.end(), '/', '-');
        const ParsedSource source = ParseSource(ReadShaderAsset(name), name, kind, ReadShaderAsset);
        for (const SourceSection& section : source.sections) {
            struct Written {
                const std::string* code;
                Stage stage;
                const char* suffix;
            };
            const Written stages[] = {{&section.vertex, Stage::Vertex, "vert"},
                                      {&section.tessControl, Stage::TessControl, "tesc"},
                                      {&section.tessEvaluation, Stage::TessEvaluation, "tese"},
                                      {&section.geometry, Stage::Geometry, "geom"},
                                      {&section.fragment, Stage::Fragment, "frag"},
                                      {&section.compute, Stage::Compute, "comp"}};
            for (const auto& [code, stage, suffix] : stages) {
                if (code->empty()) continue;
                // A fragment stage in section "Outline" of "Hidden/Alpha" becomes
                // Hidden-Alpha.Outline.frag.
                const fs::path file = scratch / (stem + "." + section.name + "." + suffix);
                // The temporary stream closes at the end of this statement, so the text is on disk
                // before the validator opens it.
                std::ofstream(file) << StageText(source, stage, *code);
                // glslangValidator picks the stage from the file's extension.
                const test::CommandResult validation =
                    test::RunCommand("glslangValidator " + file.string() + " 2>&1");
                // A failed expectation lets the loop go on, so one run reports all broken stages
                // and still reaches the cleanup.
                EXPECT_EQ(validation.exitCode, 0)
                    << name << " '" << section.name << "' " << suffix << ":\n"
                    << validation.output;
                ++checked;
            }
        }
    }
    fs::remove_all(scratch);
    // Without this, a folder holding no shaders would pass with nothing checked.
    EXPECT_GT(checked, 0) << "no shader found under " << shaders;
}

}  // namespace
}  // namespace lumo::gfx::detail
