// What a tidy hand-written GLES renderer does for many lit objects: one program, the view set
// once per frame, then per object its matrices and colour as plain uniforms and one
// glDrawElements. Nothing of the engine's draw path is used, only its cube's vertex data.
#include "RawGLDraws.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "DrawLayout.h"
#include "RawGLContext.h"
#include "engine/gfx/MeshData.h"

namespace bench {
namespace {

// Lit's forward pass with plain uniforms in place of the engine's view block and object
// attributes.
constexpr const char* VERTEX = R"(#version 320 es
precision highp float;
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_ViewProjection;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform vec4 u_Color;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_Normal = u_NormalMatrix * a_Normal;
    v_UV = a_UV;
    v_Color = u_Color;
    gl_Position = u_ViewProjection * (u_Model * vec4(a_Position, 1.0));
}
)";

constexpr const char* FRAGMENT = R"(#version 320 es
precision highp float;
uniform sampler2D u_MainTex;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 fragColor;
void main() {
    vec4 base = v_Color * texture(u_MainTex, v_UV);
    float lambert = max(dot(normalize(v_Normal), u_LightDirection), 0.0);
    fragColor = vec4(base.rgb * (u_Ambient + u_LightColor * lambert), base.a);
}
)";

}  // namespace

// Everything made on the GPU, deleted before the context goes, and what a frame sets.
struct RawGLDraws::Scene {
    GLuint program = 0, vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    GLuint white = 0, color = 0, depth = 0, framebuffer = 0;
    GLsizei indexCount = 0;
    GLint viewProjectionAt, modelAt, normalAt, colorAt, lightDirectionAt, lightColorAt, ambientAt;
    const glm::mat4 viewProjection = Projection();  // the camera's pose is the identity
    const glm::vec3 towardsLight = -glm::normalize(FromEuler(SUN_EULER) * glm::vec3(0, 0, 1));
    const glm::vec3 lightColor = SUN_COLOR * SUN_INTENSITY;

    Scene() {
        program = LinkRawProgram({{GL_VERTEX_SHADER, VERTEX}, {GL_FRAGMENT_SHADER, FRAGMENT}});
        viewProjectionAt = glGetUniformLocation(program, "u_ViewProjection");
        modelAt = glGetUniformLocation(program, "u_Model");
        normalAt = glGetUniformLocation(program, "u_NormalMatrix");
        colorAt = glGetUniformLocation(program, "u_Color");
        lightDirectionAt = glGetUniformLocation(program, "u_LightDirection");
        lightColorAt = glGetUniformLocation(program, "u_LightColor");
        ambientAt = glGetUniformLocation(program, "u_Ambient");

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
        glBindVertexArray(0);

        // The white texture an unset _MainTex samples.
        constexpr std::uint8_t WHITE[4] = {255, 255, 255, 255};
        glGenTextures(1, &white);
        glBindTexture(GL_TEXTURE_2D, white);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 1, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, WHITE);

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
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Release();
            throw std::runtime_error("raw GL target is incomplete");
        }
    }
    ~Scene() { Release(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void Release() {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depth);
        glDeleteTextures(1, &color);
        glDeleteTextures(1, &white);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteProgram(program);
        framebuffer = depth = color = white = indexBuffer = vertexBuffer = vertexArray = 0;
        program = 0;
    }
};

double CoveredShare(std::span<const std::uint8_t> rgba, const glm::vec4& background) {
    const int expected[3] = {static_cast<int>(background.r * 255.0f + 0.5f),
                             static_cast<int>(background.g * 255.0f + 0.5f),
                             static_cast<int>(background.b * 255.0f + 0.5f)};
    std::size_t covered = 0;
    const std::size_t pixels = rgba.size() / 4;
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            if (std::abs(rgba[i * 4 + c] - expected[c]) > 2) {
                ++covered;
                break;
            }
    return pixels ? static_cast<double>(covered) / static_cast<double>(pixels) : 0.0;
}

RawGLDraws::RawGLDraws(int count)
    : scene(std::make_unique<Scene>()), objects(DrawLayout(count)) {
    for (const DrawObject& object : objects) {
        models.push_back(ModelMatrix(object));
        normals.push_back(glm::transpose(glm::inverse(glm::mat3(models.back()))));
    }
    const GLuint program = scene->program;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_MainTex"), 0);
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
    glUniformMatrix4fv(s.viewProjectionAt, 1, GL_FALSE, glm::value_ptr(s.viewProjection));
    glUniform3fv(s.lightDirectionAt, 1, glm::value_ptr(s.towardsLight));
    glUniform3fv(s.lightColorAt, 1, glm::value_ptr(s.lightColor));
    glUniform3fv(s.ambientAt, 1, glm::value_ptr(AMBIENT));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.white);
    glBindVertexArray(s.vertexArray);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        glUniformMatrix4fv(s.modelAt, 1, GL_FALSE, glm::value_ptr(models[i]));
        glUniformMatrix3fv(s.normalAt, 1, GL_FALSE, glm::value_ptr(normals[i]));
        glUniform4fv(s.colorAt, 1, glm::value_ptr(objects[i].color));
        glDrawElements(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_SHORT, nullptr);
    }
    glFlush();
    glFinish();
}

double RawGLDraws::Covered() const {
    std::vector<std::uint8_t> pixels(std::size_t{TARGET_WIDTH} * TARGET_HEIGHT * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene->framebuffer);
    glReadPixels(0, 0, TARGET_WIDTH, TARGET_HEIGHT, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR) throw std::runtime_error("a raw GL call failed");
    return CoveredShare(pixels, BACKGROUND);
}

}  // namespace bench
