// What a tidy hand-written GLES renderer does for many lit objects with the engine's Lit text:
// one program, the view block written once per frame, the objects' matrices and packed colours
// (the instance attributes Lit reads) in a buffer written once, then per object its colour as a
// plain uniform, the instance attributes pointed at its own and one glDrawElements. Nothing of
// the engine's draw path is used, only its cube's vertex data and its shader source reader.
#include "RawGLDraws.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/packing.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "DrawLayout.h"
#include "RawGLContext.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshData.h"
#include "engine/gfx/detail/ShaderSource.h"

namespace bench {
namespace {

// Lit's forward pass as the engine compiles it: the same file read and expanded by the engine's
// shader source reader, each stage's complete text, compiled here with plain GL.
GLuint LinkLitForward() {
    namespace detail = lumo::gfx::detail;
    const detail::ParsedSource source =
        detail::ParseSource(detail::ReadShaderAsset("Lit.shader"), "Lit.shader",
                            detail::SourceKind::Shader, detail::ReadShaderAsset);
    for (const detail::SourceSection& pass : source.sections) {
        if (pass.name != "Forward") continue;
        const std::string vertex = detail::StageText(source, detail::Stage::Vertex, pass.vertex);
        const std::string fragment =
            detail::StageText(source, detail::Stage::Fragment, pass.fragment);
        return LinkRawProgram(
            {{GL_VERTEX_SHADER, vertex.c_str()}, {GL_FRAGMENT_SHADER, fragment.c_str()}});
    }
    throw std::runtime_error("Lit.shader has no Forward pass");
}

GLint Location(GLuint program, const char* name) {
    const GLint at = glGetUniformLocation(program, name);
    if (at < 0) throw std::runtime_error(std::string("raw GL: no uniform ") + name);
    return at;
}

// Where a member of the view block lies in it, as the compiler laid the block out.
GLint ViewOffset(GLuint program, const char* name) {
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program, 1, &name, &index);
    if (index == GL_INVALID_INDEX)
        throw std::runtime_error(std::string("raw GL: no view block member ") + name);
    GLint offset = -1;
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
    return offset;
}

// One object as Lit's vertex stage reads it per instance: lumo_ObjectToWorld, lumo_ObjectPacked.
struct ObjectAttributes {
    glm::mat4 model;
    glm::uvec4 packed;
};
// Past the bindings glVertexAttribPointer gives the mesh's attributes (one per location).
constexpr GLuint OBJECT_BINDING = lumo::gfx::ATTRIBUTE_OBJECT_FIRST;

template <class T>
void Put(std::vector<std::uint8_t>& block, GLint offset, const T& value) {
    std::memcpy(block.data() + offset, &value, sizeof value);
}

}  // namespace

// Everything made on the GPU, deleted before the context goes, and what a frame sets.
struct RawGLDraws::Scene {
    GLuint program = 0, vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLuint white = 0, color = 0, depth = 0, framebuffer = 0, viewBuffer = 0, objectBuffer = 0;
    GLsizei indexCount = 0;
    GLint colorAt = -1;
    // The view block's bytes: the camera (its pose is the identity), the sun and the ambient
    // light; no shadow or cookie projection.
    std::vector<std::uint8_t> view;

    Scene() {
        try {
            Create();
        } catch (...) {
            Release();
            throw;
        }
    }
    ~Scene() { Release(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void Create() {
        program = LinkLitForward();
        colorAt = Location(program, "_Color");
        glUseProgram(program);
        glUniform1i(Location(program, "_MainTex"), 0);
        // Samplers of different kinds may not share a unit, though no shadow map is read here.
        glUniform1i(Location(program, "lumo_DirectionalShadowMap"), 1);

        const GLuint block = glGetUniformBlockIndex(program, "LumoView");
        if (block == GL_INVALID_INDEX) throw std::runtime_error("raw GL: no LumoView block");
        GLint size = 0;
        glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        view.assign(static_cast<std::size_t>(size), 0);
        const glm::vec3 towardsLight = -glm::normalize(FromEuler(SUN_EULER) * glm::vec3(0, 0, 1));
        Put(view, ViewOffset(program, "lumo_View"), glm::mat4(1.0f));
        Put(view, ViewOffset(program, "lumo_Projection"), Projection());
        Put(view, ViewOffset(program, "lumo_ViewProjection"), Projection());
        Put(view, ViewOffset(program, "lumo_CameraPosition"), glm::vec4(0, 0, 0, 1));
        Put(view, ViewOffset(program, "lumo_LightDirection"), glm::vec4(towardsLight, 0.0f));
        Put(view, ViewOffset(program, "lumo_LightColor"),
            glm::vec4(SUN_COLOR * SUN_INTENSITY, 1.0f));
        Put(view, ViewOffset(program, "lumo_Ambient"), glm::vec4(AMBIENT, 1.0f));
        Put(view, ViewOffset(program, "lumo_DirectionalProjection.info"), glm::ivec4(-1, 0, 0, 0));
        glUniformBlockBinding(program, block, 0);
        glGenBuffers(1, &viewBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, viewBuffer);
        glBufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);

        // The cube interleaved as the engine's mesh lays it out: position, normal, uv.
        const lumo::gfx::MeshData cube = lumo::gfx::MakeCube();
        std::vector<float> vertices;
        for (std::size_t i = 0; i < cube.positions.size(); ++i) {
            const glm::vec3& p = cube.positions[i];
            const glm::vec3& n = cube.normals[i];
            const glm::vec2& uv = cube.uvs[i];
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        const std::vector<std::uint16_t> indices(cube.indices.begin(), cube.indices.end());
        indexCount = static_cast<GLsizei>(indices.size());
        glGenVertexArrays(1, &vertexArray);
        glBindVertexArray(vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        constexpr GLsizei STRIDE = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, STRIDE, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, STRIDE,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
        // The objects' attributes, one per instance, from a buffer the objects fill.
        glGenBuffers(1, &objectBuffer);
        for (GLuint column = 0; column < 4; ++column) {
            const GLuint location = lumo::gfx::ATTRIBUTE_OBJECT_FIRST + column;
            glEnableVertexAttribArray(location);
            glVertexAttribFormat(location, 4, GL_FLOAT, GL_FALSE, column * sizeof(glm::vec4));
            glVertexAttribBinding(location, OBJECT_BINDING);
        }
        const GLuint packed = lumo::gfx::ATTRIBUTE_OBJECT_FIRST + 4;
        glEnableVertexAttribArray(packed);
        glVertexAttribIFormat(packed, 4, GL_UNSIGNED_INT, offsetof(ObjectAttributes, packed));
        glVertexAttribBinding(packed, OBJECT_BINDING);
        glVertexBindingDivisor(OBJECT_BINDING, 1);
        glBindVertexArray(0);

        // The white texture an unset _MainTex samples.
        constexpr std::uint8_t WHITE[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, WHITE);
        // Point-filtered, as the engine's.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        // The target: an RGBA8 texture and a 24-bit depth buffer.
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, TARGET_WIDTH, TARGET_HEIGHT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, TARGET_WIDTH, TARGET_HEIGHT);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("raw GL target is incomplete");
    }

    void Release() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depth);
        glDeleteTextures(1, &color);
        glDeleteTextures(1, &white);
        glDeleteBuffers(1, &objectBuffer);
        glDeleteBuffers(1, &viewBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
        framebuffer = depth = color = white = viewBuffer = objectBuffer = indexBuffer = 0;
        vertexBuffer = vertexArray = 0;
        program = 0;
    }
};

namespace {

// Whether two RGB colours differ by more than rounding.
bool Differs(const std::uint8_t* a, const std::uint8_t* b) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > 2) return true;
    return false;
}

}  // namespace

double CoveredShare(std::span<const std::uint8_t> rgba, const glm::vec4& background) {
    const auto level = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    const std::uint8_t expected[3] = {level(background.r), level(background.g),
                                      level(background.b)};
    std::size_t covered = 0;
    const std::size_t pixels = rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) covered += Differs(&rgba[i * 4], expected);
    return pixels ? static_cast<double>(covered) / static_cast<double>(pixels) : 0.0;
}

double DifferingShare(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() != b.size()) return 1.0;
    std::size_t differing = 0;
    const std::size_t pixels = a.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i) differing += Differs(&a[i * 4], &b[i * 4]);
    return pixels ? static_cast<double>(differing) / static_cast<double>(pixels) : 0.0;
}

RawGLDraws::RawGLDraws(int count) : scene(std::make_unique<Scene>()), objects(DrawLayout(count)) {
    // Static objects: written once, each draw points the instance attributes at its own. The
    // renderer's colour is white (as half floats); one light, the sun at index 0.
    const GLuint opaqueWhite = glm::packHalf2x16(glm::vec2(1.0f));
    std::vector<ObjectAttributes> attributes;
    for (const DrawObject& object : objects)
        attributes.push_back({ModelMatrix(object), {opaqueWhite, opaqueWhite, 1, 0}});
    glBindBuffer(GL_ARRAY_BUFFER, scene->objectBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(attributes.size() * sizeof(ObjectAttributes)),
                 attributes.data(), GL_STATIC_DRAW);
}

RawGLDraws::~RawGLDraws() {
    context.Enter();  // its objects go with their own context
    scene.reset();
}

void RawGLDraws::Frame() {
    const Scene& s = *scene;
    glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    glViewport(0, 0, TARGET_WIDTH, TARGET_HEIGHT);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed world's front faces
    glClearColor(BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, BACKGROUND.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(s.program);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, s.viewBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(s.view.size()), s.view.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glBindVertexArray(s.vertexArray);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        glBindVertexBuffer(OBJECT_BINDING, s.objectBuffer,
                           static_cast<GLintptr>(i * sizeof(ObjectAttributes)),
                           sizeof(ObjectAttributes));
        glUniform4fv(s.colorAt, 1, glm::value_ptr(objects[i].color));
        glDrawElements(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    glFlush();
    glFinish();
}

std::vector<std::uint8_t> RawGLDraws::Pixels() const {
    std::vector<std::uint8_t> pixels(std::size_t{TARGET_WIDTH} * TARGET_HEIGHT * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene->framebuffer);
    glReadPixels(0, 0, TARGET_WIDTH, TARGET_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) throw std::runtime_error("a raw GL call failed");
    return pixels;
}

}  // namespace bench
