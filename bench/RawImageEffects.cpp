/*
 * Runs a blur and a fish-eye over one generated picture in plain GL, each either as compute
 * dispatches or as full-screen triangles. The factory picks one of four effect classes; their
 * shared base uploads the picture, makes the result texture with a framebuffer round it and sets
 * the fixed GL state, and the derived classes add their programs and uniform locations. Run only
 * issues GL work, while ResultChecksum waits for it and hashes the pixels. The drawing helpers
 * rely on texture unit 0 staying active and on the base's vertex array and viewport staying set
 * between runs.
 */
#include "RawImageEffects.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "RawGLContext.h"
#include "engine/gfx/detail/ShaderSource.h"

namespace bench {
namespace {

namespace detail = lumo::gfx::detail;

// What a run's results are read by next: sampling, and image stores of the run after.
constexpr GLbitfield RUN_BARRIERS =
    GL_TEXTURE_FETCH_BARRIER_BIT | GL_SHADER_IMAGE_ACCESS_BARRIER_BIT;
// A named constant rather than the macro, because glInvalidateFramebuffer takes the address of a
// list of attachments.
constexpr GLenum COLOR_ATTACHMENT = GL_COLOR_ATTACHMENT0;

detail::ParsedSource ParseAsset(const std::string& file, detail::SourceKind kind) {
    return detail::ParseSource(detail::ReadShaderAsset(file), file, kind, detail::ReadShaderAsset);
}

// The reference points into source.sections, so the parsed source must outlive it. If names
// repeat, the first section in the list wins.
const detail::SourceSection& Section(const detail::ParsedSource& source, std::string_view name) {
    const auto found = std::find_if(source.sections.begin(), source.sections.end(),
                                    [&](const detail::SourceSection& s) { return s.name == name; });
    if (found == source.sections.end())
        throw std::runtime_error("raw GL: no section '" + std::string(name) + "'");
    return *found;
}

// The index is checked before use, so the default of -1 in RawKernels ends in an exception; in a
// file with two kernels 0 and 1 pass and 2 throws. The new program is left current.
GLuint KernelProgram(const std::string& file, int kernel) {
    const detail::ParsedSource source = ParseAsset(file, detail::SourceKind::Compute);
    if (kernel < 0 || kernel >= static_cast<int>(source.sections.size()))
        throw std::runtime_error("raw GL: " + file + " has no kernel " + std::to_string(kernel));
    const std::string text = detail::StageText(
        source, detail::Stage::Compute, source.sections[static_cast<std::size_t>(kernel)].compute);
    const GLuint program = LinkRawProgram({{GL_COMPUTE_SHADER, text.c_str()}});
    glUseProgram(program);
    // glUniform1i writes to the current program, hence the glUseProgram before it. The value stays
    // with the program, so Run need not send it again, and GL ignores the call if the name has no
    // location.
    glUniform1i(glGetUniformLocation(program, "Source"), 0);
    return program;
}

GLuint PassProgram(const std::string& file, std::string_view pass) {
    const detail::ParsedSource source = ParseAsset(file, detail::SourceKind::Shader);
    const detail::SourceSection& section = Section(source, pass);
    // Both texts are kept in named strings because the link call below gets bare pointers into
    // them.
    const std::string vertex = detail::StageText(source, detail::Stage::Vertex, section.vertex);
    const std::string fragment =
        detail::StageText(source, detail::Stage::Fragment, section.fragment);
    const GLuint program = LinkRawProgram(
        {{GL_VERTEX_SHADER, vertex.c_str()}, {GL_FRAGMENT_SHADER, fragment.c_str()}});
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
    return program;
}

// Groups of size along x and y that cover the picture, rounded up.
std::array<GLuint, 2> GroupCounts(GLuint program) {
    GLint size[3] = {};
    glGetProgramiv(program, GL_COMPUTE_WORK_GROUP_SIZE, size);
    // With a local size of 16, for example, 1920 gives 120 groups and 1080 gives (1080 + 15) / 16
    // = 68, which reach 1088 rows; rounding down would leave the last 8 rows unwritten. The query
    // needs a linked compute program.
    return {static_cast<GLuint>((PICTURE_WIDTH + size[0] - 1) / size[0]),
            static_cast<GLuint>((PICTURE_HEIGHT + size[1] - 1) / size[1])};
}

// The picture's size, one level; filter as the engine's Point or Bilinear.
GLuint MakeTexture(GLenum format, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Immutable storage, which GLES asks of a texture bound as an image. With a single level the
    // texture is complete without mipmaps.
    glTexStorage2D(GL_TEXTURE_2D, 1, format, PICTURE_WIDTH, PICTURE_HEIGHT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The texture is still bound here; the base constructor counts on that for its upload.
    return texture;
}

// The compute paths' RGBA32F images and the fragment paths' RGBA8 targets.
GLuint MakeTarget(bool compute) {
    // 32-bit float textures cannot be filtered linearly in core GLES, so the compute images use
    // nearest; RGBA8 can be sampled between texels.
    return compute ? MakeTexture(GL_RGBA32F, GL_NEAREST) : MakeTexture(GL_RGBA8, GL_LINEAR);
}

// Leaves the new framebuffer bound. The compute paths need one too, as glReadPixels can read a
// texture only through a framebuffer. A format that the context cannot render to fails the
// completeness check and throws.
GLuint MakeFramebuffer(GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("raw GL framebuffer is incomplete");
    return framebuffer;
}

void Dispatch(GLuint program, const std::array<GLuint, 2>& groups, GLuint source, GLuint image) {
    glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D, source);
    // Image units are numbered apart from texture units, so the image at 0 does not displace the
    // source at texture unit 0.
    glBindImageTexture(0, image, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA32F);
    glDispatchCompute(groups[0], groups[1], 1);
    // Image stores are not ordered against later reads by themselves: without the barrier the
    // blur's vertical half could sample a temporary that is only partly written.
    glMemoryBarrier(RUN_BARRIERS);
}

void Draw(GLuint program, GLuint source, GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D, source);
    // Three vertices with no attribute arrays enabled, so the vertex stage has to work out the
    // positions by itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// The horizontal half into a temporary, the vertical half back into the result; the first run
// reads the picture, later ones the result before them.
class BlurCompute final : public RawImageEffect {
public:
    explicit BlurCompute(RawKernels kernels)
        : RawImageEffect(true),
          horizontal(KernelProgram("ImageBlur.compute", kernels.horizontal)),
          vertical(KernelProgram("ImageBlur.compute", kernels.vertical)),
          horizontalGroups(GroupCounts(horizontal)),
          verticalGroups(GroupCounts(vertical)),
          temporary(MakeTarget(true)) {}
    ~BlurCompute() override {
        glDeleteTextures(1, &temporary);
        glDeleteProgram(vertical);
        glDeleteProgram(horizontal);
    }

    void Run() override {
        // The second run blurs the first run's result, the third the second's, and so on. The
        // checksum therefore depends on the number of runs, and two blurs compare fairly only
        // after equally many. Passing through the temporary keeps a texture from being read and
        // written in one dispatch.
        Dispatch(horizontal, horizontalGroups, runs++ == 0 ? picture : result, temporary);
        Dispatch(vertical, verticalGroups, temporary, result);
    }

private:
    GLuint horizontal, vertical;
    // Declared after the programs on purpose: members are initialised in this order, and
    // GroupCounts queries the finished programs.
    std::array<GLuint, 2> horizontalGroups, verticalGroups;
    GLuint temporary;
    int runs = 0;
};

class BlurFragment final : public RawImageEffect {
public:
    BlurFragment()
        : RawImageEffect(false),
          horizontal(PassProgram("ImageBlur.shader", "Horizontal")),
          vertical(PassProgram("ImageBlur.shader", "Vertical")),
          temporary(MakeTarget(false)),
          temporaryFramebuffer(MakeFramebuffer(temporary)) {}
    ~BlurFragment() override {
        glDeleteFramebuffers(1, &temporaryFramebuffer);
        glDeleteTextures(1, &temporary);
        glDeleteProgram(vertical);
        glDeleteProgram(horizontal);
    }

    void Run() override {
        Draw(horizontal, runs++ == 0 ? picture : result, temporaryFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, resultFramebuffer);
        // From the second run on, the horizontal draw above reads the old result, so it may be
        // dropped only after that draw. The vertical pass then covers every pixel, and a
        // tile-based GPU need not load the old ones first.
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &COLOR_ATTACHMENT);
        Draw(vertical, temporary, resultFramebuffer);
    }

private:
    GLuint horizontal, vertical;
    GLuint temporary, temporaryFramebuffer;
    int runs = 0;
};

// The lens's uniforms are sent every run, as they may change between runs.
struct Lens {
    GLint radius, factor;
    explicit Lens(GLuint program)
        : radius(glGetUniformLocation(program, "Radius")),
          factor(glGetUniformLocation(program, "Factor")) {}
    // Writes to whichever program is current, so the caller must have called glUseProgram with the
    // program given to the constructor.
    void Send() const {
        glUniform1f(radius, 1.0f);
        glUniform1f(factor, 1.0f);
    }
};

class FishEyeCompute final : public RawImageEffect {
public:
    explicit FishEyeCompute(RawKernels kernels)
        : RawImageEffect(true),
          program(KernelProgram("ImageFishEye.compute", kernels.horizontal)),
          groups(GroupCounts(program)),
          lens(program),
          scaleX(glGetUniformLocation(program, "ScaleX")),
          scaleY(glGetUniformLocation(program, "ScaleY")) {}
    ~FishEyeCompute() override { glDeleteProgram(program); }

    void Run() override {
        glUseProgram(program);
        glUniform1f(scaleX, 1.0f);
        // 1080 / 1920 = 0.5625; the cast comes before the division, as integer division would give
        // 0.
        glUniform1f(scaleY, static_cast<float>(PICTURE_HEIGHT) / PICTURE_WIDTH);
        lens.Send();
        // Each run starts from the picture again, so unlike the blur the result does not change
        // with the number of runs.
        Dispatch(program, groups, picture, result);
    }

private:
    GLuint program;
    std::array<GLuint, 2> groups;
    Lens lens;
    GLint scaleX, scaleY;
};

class FishEyeFragment final : public RawImageEffect {
public:
    FishEyeFragment()
        : RawImageEffect(false),
          program(PassProgram("ImageFishEye.shader", "FishEye")),
          lens(program) {}
    ~FishEyeFragment() override { glDeleteProgram(program); }

    void Run() override {
        glBindFramebuffer(GL_FRAMEBUFFER, resultFramebuffer);
        // Acts on the bound framebuffer, hence the bind before it. The old result is not read by
        // this effect, so it can be dropped before the draw.
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &COLOR_ATTACHMENT);
        glUseProgram(program);
        lens.Send();
        Draw(program, picture, resultFramebuffer);
    }

private:
    GLuint program;
    Lens lens;
};

}  // namespace

std::vector<std::byte> PicturePixels() {
    std::vector<std::byte> pixels(static_cast<std::size_t>(PICTURE_WIDTH) * PICTURE_HEIGHT * 4);
    // Keeps bits 24 to 31 of the product: byte 1 becomes 0x9E, and byte 2 gives 0x13C, cut to 0x3C
    // by the cast.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::byte>((i * 2654435761U) >> 24);
    return pixels;
}

// The multiplication wraps modulo 2^64, as is defined for unsigned types. Byte order matters, and
// an empty span returns the starting value.
std::uint64_t PixelChecksum(std::span<const std::byte> pixels) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::byte b : pixels)
        hash = (hash ^ static_cast<std::uint64_t>(b)) * 1099511628211ULL;
    return hash;
}

std::unique_ptr<RawImageEffect> RawImageEffect::Create(ImagePath path, RawKernels kernels) {
    switch (path) {
        case ImagePath::BlurCompute: return std::make_unique<BlurCompute>(kernels);
        case ImagePath::BlurFragment: return std::make_unique<BlurFragment>();
        case ImagePath::FishEyeCompute: return std::make_unique<FishEyeCompute>(kernels);
        case ImagePath::FishEyeFragment: return std::make_unique<FishEyeFragment>();
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    throw std::runtime_error("raw GL: no such image path");
}

RawImageEffect::RawImageEffect(bool computeResult) : computeResult(computeResult) {
    const std::vector<std::byte> pixels = PicturePixels();
    picture = MakeTexture(GL_RGBA8, GL_LINEAR);
    // Must come before MakeTarget, which binds another texture in the picture's place.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
    result = MakeTarget(computeResult);
    resultFramebuffer = MakeFramebuffer(result);
    // Full-screen passes: no blending, depth or culling, one triangle from an empty array.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Set once, as the temporary and the result both have the picture's size.
    glViewport(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
    glGenVertexArrays(1, &emptyVertexArray);
    glBindVertexArray(emptyVertexArray);
    glActiveTexture(GL_TEXTURE0);
}

RawImageEffect::~RawImageEffect() {
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteFramebuffers(1, &resultFramebuffer);
    glDeleteTextures(1, &result);
    glDeleteTextures(1, &picture);
}

std::uint64_t RawImageEffect::ResultChecksum() const {
    // 8,294,400 bytes for RGBA8 and four times that for RGBA32F, so checksums of a compute and a
    // fragment path are not comparable with each other.
    std::vector<std::byte> pixels(static_cast<std::size_t>(PICTURE_WIDTH) * PICTURE_HEIGHT * 4 *
                                  (computeResult ? sizeof(float) : 1));
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resultFramebuffer);
    glReadPixels(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT, GL_RGBA,
                 computeResult ? GL_FLOAT : GL_UNSIGNED_BYTE, pixels.data());
    // GL keeps an error flag until it is asked for, so a failure in an earlier Run also shows up
    // here.
    if (glGetError() != GL_NO_ERROR) throw std::runtime_error("raw GL: a call failed");
    return PixelChecksum(pixels);
}

}  // namespace bench
