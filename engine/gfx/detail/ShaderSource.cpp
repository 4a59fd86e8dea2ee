/*
 * Turns shader and compute files into common code, property defaults and named sections, and later
 * joins those pieces into the full text of one stage. Run hands the text line by line to Line,
 * which either acts on a directive or appends the line to the string that target points at. That
 * string is the common code at first, then a stage of the newest section. Include splices other
 * files into the same string, with #line markers around them. Finish checks a section once the
 * next one starts or the text ends, so sections must be handled in file order.
 */
#include "engine/gfx/detail/ShaderSource.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>
#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/AssetFiles.h"

namespace lumo::gfx::detail {
namespace {

// Includes in the main file run at depth 0, so a chain of eight nested files works and a ninth
// fails. This also stops a file that includes itself.
constexpr int MAX_INCLUDE_DEPTH = 8;

// Every opaque type gets a precision: most have no default in GLES, and a stage's own lines
// after these may still override them.
constexpr std::string_view PRELUDE =
    "#version 320 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler3D;\n"
    "precision highp samplerCube;\n"
    "precision highp sampler2DArray;\n"
    "precision highp sampler2DShadow;\n"
    "precision highp samplerCubeShadow;\n"
    "precision highp sampler2DArrayShadow;\n"
    "precision highp isampler2D;\n"
    "precision highp isampler3D;\n"
    "precision highp isamplerCube;\n"
    "precision highp isampler2DArray;\n"
    "precision highp usampler2D;\n"
    "precision highp usampler3D;\n"
    "precision highp usamplerCube;\n"
    "precision highp usampler2DArray;\n"
    "precision highp image2D;\n"
    "precision highp image3D;\n"
    "precision highp imageCube;\n"
    "precision highp image2DArray;\n"
    "precision highp iimage2D;\n"
    "precision highp iimage3D;\n"
    "precision highp iimageCube;\n"
    "precision highp iimage2DArray;\n"
    "precision highp uimage2D;\n"
    "precision highp uimage3D;\n"
    "precision highp uimageCube;\n"
    "precision highp uimage2DArray;\n";

// Carriage returns count as blanks, so directives in files with CRLF line ends still match. A line
// of blanks only gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits "#word rest" into the word (without '#') and the trimmed rest.
std::pair<std::string_view, std::string_view> Directive(std::string_view line) {
    // Two empty views match no directive name, so the caller treats the line as code or pass
    // header text.
    if (line.empty() || line[0] != '#') return {};
    // Without a blank, find_first_of gives npos and the minimum makes the word run to the end of
    // the line. "#blend  alpha" gives "blend" and "alpha"; "# define X" gives an empty word and so
    // passes as code.
    const auto end = std::min(line.find_first_of(" \t"), line.size());
    return {line.substr(1, end - 1), Trim(line.substr(end))};
}

// Matching is exact and case-sensitive. The caller puts the directive's name into where, so the
// error reads like "Lit.shader:12: #blend: unknown value 'Alpha'".
template <typename Enum, std::size_t N>
Enum Choose(std::string_view value, const std::pair<std::string_view, Enum> (&choices)[N],
            const std::string& where) {
    for (const auto& [name, result] : choices)
        if (name == value) return result;
    Fail(where + ": unknown value '" + std::string(value) + "'");
}

// Good for one Run only, since that moves result out. It keeps a view of the file name and a
// reference to the include reader, so both must outlive it.
class Parser {
public:
    Parser(std::string_view file, SourceKind kind, const IncludeReader& readInclude)
        : file(file), kind(kind), readInclude(readInclude) {}

    ParsedSource Run(std::string_view text) {
        target = &result.common;
        Mark(1, 0);
        int number = 0;
        std::size_t start = 0;
        // With <= the text after the last newline counts as a line even when empty: "a\n" gives
        // "a" and then "". Empty text gives one empty line.
        while (start <= text.size()) {
            const auto end = std::min(text.find('\n', start), text.size());
            ++number;
            Line(text.substr(start, end - start), number);
            start = end + 1;
        }
        // No further section starts after the last one, so it is checked here.
        Finish();
        // The numbers are those Include puts in its markers: 0 is the main file, and the path at
        // index i is i + 1.
        if (!includes.empty()) {
            result.legend = "source strings: 0 = " + std::string(file);
            for (std::size_t i = 0; i < includes.size(); ++i)
                result.legend += ", " + std::to_string(i + 1) + " = " + includes[i];
        }
        return std::move(result);
    }

private:
    // The stage a directive starts in the current pass, or null when the word names none.
    std::string* StageOf(std::string_view word, const std::string& where) {
        static constexpr std::string_view STAGES[] = {"vertex", "tesscontrol", "tesseval",
                                                      "geometry", "fragment"};
        if (std::find(std::begin(STAGES), std::end(STAGES), word) == std::end(STAGES))
            return nullptr;
        // Comes after the name lookup, so other words such as "define" return null and remain
        // usable in common and compute code.
        LUMO_CHECK(kind == SourceKind::Shader && !result.sections.empty(),
                   where + ": '#" + std::string(word) + "' outside a pass");
        SourceSection& pass = result.sections.back();
        if (word == "vertex") return &pass.vertex;
        if (word == "tesscontrol") return &pass.tessControl;
        if (word == "tesseval") return &pass.tessEvaluation;
        if (word == "geometry") return &pass.geometry;
        return &pass.fragment;
    }

    std::string Where(int line) const { return std::string(file) + ":" + std::to_string(line); }

    void Mark(int line, int source) {
        *target += "#line " + std::to_string(line) + " " + std::to_string(source) + "\n";
    }

    void Line(std::string_view line, int number) {
        const auto [word, rest] = Directive(Trim(line));
        const std::string where = Where(number);
        if (word == "include") {
            Include(rest, where, 0);
            // The compiler is still counting in the included file here, so switch back to the main
            // file.
            Mark(number + 1, 0);
        } else if (word == "pass" || word == "kernel") {
            // Passes belong to shader files and kernels to compute files; the other two pairings
            // fail.
            LUMO_CHECK((word == "pass") == (kind == SourceKind::Shader),
                       where + ": '#" + std::string(word) + "' does not belong in this file");
            StartSection(rest, where);
            // A kernel's code starts at once. A pass first has header lines, and a null target
            // sends those to PassHeader until a stage directive comes. Setting target here also
            // drops the old pointer, which StartSection may have left dangling by growing the
            // vector.
            target = kind == SourceKind::Compute ? &result.sections.back().compute : nullptr;
            if (target) Mark(number + 1, 0);
        } else if (word == "property") {
            // Before the first section target still points at the common code, which the newline
            // below needs.
            LUMO_CHECK(result.sections.empty(), where + ": #property after the first section");
            Property(rest, where);
            *target += '\n';  // keeps the line count
        } else if (std::string* stage = StageOf(word, where)) {
            // The marker written below makes a stage non-empty as soon as its directive is seen,
            // so a second one is caught even if the first had no code.
            LUMO_CHECK(stage->empty(), where + ": second '#" + std::string(word) + "' in pass '" +
                                           result.sections.back().name + "'");
            target = stage;
            Mark(number + 1, 0);
        } else if (!target) {
            // Gets the trimmed line as well, to tell blank lines and comments from mistakes.
            PassHeader(word, rest, Trim(line), where);
        } else {
            // Appends the line as it stands, one for one, so line numbers keep matching.
            // Directives not handled above, such as #define or #if, reach the GLSL compiler this
            // way.
            target->append(line);
            target->push_back('\n');
        }
    }

    void Property(std::string_view text, const std::string& where) {
        std::istringstream fields{std::string(text)};
        PropertyDefault property;
        fields >> property.name;
        for (float value; fields >> value;) property.values.push_back(value);
        // The loop stops at the end of the text or at the first word that is no number, and eof
        // tells them apart: "_Color 1 1" passes, "_Color 1 x" fails.
        LUMO_CHECK(!property.name.empty() && !property.values.empty() && fields.eof(),
                   where + ": #property needs a name and numbers");
        result.defaults.push_back(std::move(property));
    }

    // Runs only while target is null, which is after a #pass, so a section exists. If a state is
    // given twice, the last one counts.
    void PassHeader(std::string_view word, std::string_view value, std::string_view line,
                    const std::string& where) {
        RenderState& state = result.sections.back().state;
        if (word == "blend") {
            static constexpr std::pair<std::string_view, BlendMode> MODES[] = {
                {"off", BlendMode::Off},
                {"alpha", BlendMode::Alpha},
                {"additive", BlendMode::Additive},
                {"premultiplied", BlendMode::Premultiplied}};
            state.blend = Choose(value, MODES, where + ": #blend");
        } else if (word == "ztest") {
            static constexpr std::pair<std::string_view, DepthTest> TESTS[] = {
                {"lequal", DepthTest::LessEqual},    {"less", DepthTest::Less},
                {"equal", DepthTest::Equal},         {"greater", DepthTest::Greater},
                {"gequal", DepthTest::GreaterEqual}, {"always", DepthTest::Always}};
            state.depthTest = Choose(value, TESTS, where + ": #ztest");
        } else if (word == "zwrite") {
            static constexpr std::pair<std::string_view, bool> SWITCH[] = {{"on", true},
                                                                           {"off", false}};
            state.depthWrite = Choose(value, SWITCH, where + ": #zwrite");
        } else if (word == "cull") {
            static constexpr std::pair<std::string_view, CullMode> MODES[] = {
                {"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}};
            state.cull = Choose(value, MODES, where + ": #cull");
        } else if (word == "colormask") {
            static constexpr std::pair<std::string_view, ColorMask> MASKS[] = {
                {"rgba", ColorMask::RGBA}, {"rgb", ColorMask::RGB}, {"a", ColorMask::A}};
            state.colorMask = Choose(value, MASKS, where + ": #colormask");
        } else if (word == "tag") {
            Tag(value, where);
        } else if (word == "patch") {
            SourceSection& pass = result.sections.back();
            // Zero must be refused, because Finish reads a patchSize of 0 as no #patch at all.
            LUMO_CHECK(
                ParseInt(value, pass.patchSize) && pass.patchSize >= 1 && pass.patchSize <= 32,
                where + ": #patch needs a control point count from 1 to 32");
        } else {
            // Only blank lines and // comments may remain. Stray code or a misspelt directive
            // fails here instead of being dropped.
            LUMO_CHECK(line.empty() || line.starts_with("//"),
                       where + ": expected a render state, #vertex or #fragment in pass '" +
                           result.sections.back().name + "'");
        }
    }

    // Succeeds only if the whole text is one number that fits an int: "-5" passes, while "", "+5"
    // and "12a" fail. On failure value may still have been written, as "12a" stores 12.
    static bool ParseInt(std::string_view text, int& value) {
        const char* end = text.data() + text.size();
        const auto [last, error] = std::from_chars(text.data(), end, value);
        return !text.empty() && error == std::errc() && last == end;
    }

    void Tag(std::string_view text, const std::string& where) {
        const auto space = text.find_first_of(" \t");
        // Without a blank, space is npos and the whole text becomes the name; the empty value then
        // fails the check below.
        const std::string_view name = text.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view() : Trim(text.substr(space));
        LUMO_CHECK(!name.empty() && !value.empty(), where + ": #tag needs a name and a value");
        SourceSection& pass = result.sections.back();
        // Queue sets the number and is also kept as a tag like the others.
        if (name == "Queue") pass.queue = Queue(value, where);
        pass.tags.push_back({std::string(name), std::string(value)});
    }

    static int Queue(std::string_view value, const std::string& where) {
        static constexpr std::pair<std::string_view, int> QUEUES[] = {
            {"Background", BACKGROUND_QUEUE},
            {"Geometry", GEOMETRY_QUEUE},
            {"AlphaTest", ALPHA_TEST_QUEUE},
            {"Transparent", TRANSPARENT_QUEUE},
            {"Overlay", OVERLAY_QUEUE}};
        int queue = 0;
        // Plain numbers come first, so "-5" is a queue of its own and not an offset without a
        // name.
        if (ParseInt(value, queue)) return queue;
        const auto sign = value.find_first_of("+-");
        int offset = 0;
        if (sign != std::string_view::npos) {
            LUMO_CHECK(ParseInt(value.substr(sign + 1), offset),
                       where + ": queue offset in '" + std::string(value) + "' is not a number");
            if (value[sign] == '-') offset = -offset;
        }
        // "Transparent+10" has its sign at index 11, so the name is "Transparent" and the result
        // TRANSPARENT_QUEUE + 10. With no sign, substr takes the whole value and offset stays 0.
        // Blanks around the sign are not accepted.
        return Choose(value.substr(0, sign), QUEUES, where + ": #tag Queue") + offset;
    }

    void StartSection(std::string_view name, const std::string& where) {
        // Must run before the new section is added, while back() is still the one that ended.
        Finish();
        LUMO_CHECK(!name.empty(), where + ": section without a name");
        const bool taken = std::any_of(result.sections.begin(), result.sections.end(),
                                       [&](const SourceSection& s) { return s.name == name; });
        LUMO_CHECK(!taken, where + ": '" + std::string(name) + "' is defined twice");
        result.sections.emplace_back().name = name;
    }

    // Checks the section that just ended has the stages it needs.
    void Finish() const {
        // Kernels have a single stage and are not checked here.
        if (result.sections.empty() || kind != SourceKind::Shader) return;
        const SourceSection& pass = result.sections.back();
        const std::string named = std::string(file) + ": pass '" + pass.name + "'";
        // A stage counts as present once its directive was seen, since its #line marker already
        // makes the string non-empty.
        LUMO_CHECK(!pass.vertex.empty() && !pass.fragment.empty(),
                   named + " needs a #vertex and a #fragment stage");
        const bool tessellated = !pass.tessControl.empty() || !pass.tessEvaluation.empty();
        LUMO_CHECK(pass.tessControl.empty() == pass.tessEvaluation.empty(),
                   named + " needs both #tesscontrol and #tesseval, or neither");
        // Both sides must agree: #patch 3 without tessellation stages fails, and so do the stages
        // without #patch.
        LUMO_CHECK(tessellated == (pass.patchSize > 0),
                   named + (tessellated ? " has tessellation stages and needs #patch N"
                                        : " has #patch but no tessellation stages"));
    }

    void Include(std::string_view quoted, const std::string& where, int depth) {
        // The size test keeps a lone quote mark from counting as both the opening and the closing
        // one.
        LUMO_CHECK(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"',
                   where + ": #include needs a quoted path");
        LUMO_CHECK(depth < MAX_INCLUDE_DEPTH, where + ": includes nest too deep");
        LUMO_CHECK(target, where + ": #include before #vertex or #fragment");
        const std::string path(quoted.substr(1, quoted.size() - 2));
        // A path keeps its first number however often it is included, but its text is spliced in
        // again each time.
        auto known = std::find(includes.begin(), includes.end(), path);
        if (known == includes.end()) known = includes.insert(includes.end(), path);
        // Taken as a number now, because nested includes may grow the vector and invalidate known.
        const int source = static_cast<int>(known - includes.begin()) + 1;
        const std::string text = readInclude(path);
        Mark(1, source);
        int number = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            const auto end = std::min(text.find('\n', start), text.size());
            const std::string_view line = std::string_view(text).substr(start, end - start);
            ++number;
            const auto [word, rest] = Directive(Trim(line));
            // Only #include is acted on in an included file; a #pass or #vertex in it is copied as
            // plain code.
            if (word == "include") {
                Include(rest, path + ":" + std::to_string(number), depth + 1);
                Mark(number + 1, source);
            } else {
                target->append(line);
                target->push_back('\n');
            }
            start = end + 1;
        }
    }

    std::string_view file;
    SourceKind kind;
    const IncludeReader& readInclude;
    ParsedSource result;
    // A path's index plus one is its source-string number, so entries are only ever appended.
    std::vector<std::string> includes;
    // Points into result: the common code or a stage of the last section. Null in a pass header.
    std::string* target = nullptr;
};

}  // namespace

ParsedSource ParseSource(std::string_view text, std::string_view fileName, SourceKind kind,
                         const IncludeReader& readInclude) {
    return Parser(fileName, kind, readInclude).Run(text);
}

std::string ReadShaderAsset(std::string_view path) {
    return ReadAssetText("shaders/" + std::string(path));
}

std::string StageText(const ParsedSource& source, Stage stage, const std::string& code) {
    // Indexed by Stage, so the order must match the enum: Geometry is 3 and picks
    // LUMO_GEOMETRY_STAGE.
    static constexpr std::string_view DEFINES[] = {
        "#define LUMO_VERTEX_STAGE 1\n",          "#define LUMO_TESS_CONTROL_STAGE 1\n",
        "#define LUMO_TESS_EVALUATION_STAGE 1\n", "#define LUMO_GEOMETRY_STAGE 1\n",
        "#define LUMO_FRAGMENT_STAGE 1\n",        "#define LUMO_COMPUTE_STAGE 1\n"};
    const std::string_view define = DEFINES[static_cast<int>(stage)];
    std::string text;
    text.reserve(PRELUDE.size() + define.size() + source.common.size() + code.size());
    // The order matters: #version has to open the text, and the stage's define must come before
    // the common code that tests it. The common code begins with its own #line marker, so the
    // lines added in front do not shift reported numbers.
    text += PRELUDE;
    text += define;
    text += source.common;
    text += code;
    return text;
}

}  // namespace lumo::gfx::detail
