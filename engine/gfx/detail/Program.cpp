#include "engine/gfx/detail/Program.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/Error.h"
#include "engine/gfx/detail/Driver.h"
#include "engine/gfx/detail/GL.h"
#include "engine/gfx/detail/PropertySet.h"
#include "engine/gfx/detail/Resources.h"
#include "engine/gfx/detail/StateCache.h"

namespace lumo::gfx::detail {
namespace {

const char* StageName(GLenum stage) {
    switch (stage) {
    case GL_VERTEX_SHADER: return "vertex";
    case GL_FRAGMENT_SHADER: return "fragment";
    case GL_COMPUTE_SHADER: return "compute";
    default: return "unknown";
    }
}

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::max(length, 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(std::max(length, 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    log.resize(std::strlen(log.c_str()));
    return log;
}

std::string Legend(std::string_view legend) {
    return legend.empty() ? std::string() : "\n(" + std::string(legend) + ")";
}

GLuint Compile(const StageSource& source, const std::string& label, std::string_view legend) {
    const GLuint shader = glCreateShader(source.stage);
    const GLchar* text = source.code.data();
    const GLint length = static_cast<GLint>(source.code.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    const std::string log = ShaderLog(shader);
    glDeleteShader(shader);
    Fail(label + ": " + StageName(source.stage) + " stage failed to compile:\n" + log +
         Legend(legend));
}

bool IsSampler(GLenum type) {
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_INT_SAMPLER_2D ||
           type == GL_UNSIGNED_INT_SAMPLER_2D;
}

bool IsImage(GLenum type) {
    return type == GL_IMAGE_2D || type == GL_INT_IMAGE_2D || type == GL_UNSIGNED_INT_IMAGE_2D;
}

bool IsOpaque(GLenum type) {
    switch (type) {
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW:
    case GL_SAMPLER_2D_ARRAY:
    case GL_SAMPLER_2D_ARRAY_SHADOW:
    case GL_SAMPLER_2D_MULTISAMPLE:
    case GL_IMAGE_3D:
    case GL_IMAGE_CUBE:
    case GL_IMAGE_2D_ARRAY: return true;
    default: return false;
    }
}

enum class Scalar { Float, Int, UInt };

struct UniformShape {
    Scalar scalar;
    int components;
};

UniformShape ShapeOf(GLenum type) {
    switch (type) {
    case GL_FLOAT: return {Scalar::Float, 1};
    case GL_FLOAT_VEC2: return {Scalar::Float, 2};
    case GL_FLOAT_VEC3: return {Scalar::Float, 3};
    case GL_FLOAT_VEC4: return {Scalar::Float, 4};
    case GL_FLOAT_MAT3: return {Scalar::Float, 9};
    case GL_FLOAT_MAT4: return {Scalar::Float, 16};
    case GL_INT:
    case GL_BOOL: return {Scalar::Int, 1};
    case GL_INT_VEC2:
    case GL_BOOL_VEC2: return {Scalar::Int, 2};
    case GL_INT_VEC3:
    case GL_BOOL_VEC3: return {Scalar::Int, 3};
    case GL_INT_VEC4:
    case GL_BOOL_VEC4: return {Scalar::Int, 4};
    case GL_UNSIGNED_INT: return {Scalar::UInt, 1};
    case GL_UNSIGNED_INT_VEC2: return {Scalar::UInt, 2};
    case GL_UNSIGNED_INT_VEC3: return {Scalar::UInt, 3};
    case GL_UNSIGNED_INT_VEC4: return {Scalar::UInt, 4};
    default: return {Scalar::Float, 0};
    }
}

void Upload(const UniformSlot& slot, const PropertyValue& value) {
    const UniformShape shape = ShapeOf(slot.type);
    const int count = std::clamp(value.count / shape.components, 1, slot.arraySize);
    // Short values are padded with zeros, and floats and ints convert to the declared type.
    union {
        float floats[MAX_PROPERTY_SCALARS];
        GLint ints[MAX_PROPERTY_SCALARS];
    } data{};
    const bool given = value.kind == PropertyKind::Floats;
    for (int i = 0; i < value.count; ++i) {
        if (shape.scalar == Scalar::Float)
            data.floats[i] = given ? value.floats[i] : static_cast<float>(value.ints[i]);
        else
            data.ints[i] = given ? static_cast<GLint>(value.floats[i]) : value.ints[i];
    }
    const GLint at = slot.location;
    switch (slot.type) {
    case GL_FLOAT: glUniform1fv(at, count, data.floats); break;
    case GL_FLOAT_VEC2: glUniform2fv(at, count, data.floats); break;
    case GL_FLOAT_VEC3: glUniform3fv(at, count, data.floats); break;
    case GL_FLOAT_VEC4: glUniform4fv(at, count, data.floats); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(at, count, GL_FALSE, data.floats); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(at, count, GL_FALSE, data.floats); break;
    case GL_INT:
    case GL_BOOL: glUniform1iv(at, count, data.ints); break;
    case GL_INT_VEC2:
    case GL_BOOL_VEC2: glUniform2iv(at, count, data.ints); break;
    case GL_INT_VEC3:
    case GL_BOOL_VEC3: glUniform3iv(at, count, data.ints); break;
    case GL_INT_VEC4:
    case GL_BOOL_VEC4: glUniform4iv(at, count, data.ints); break;
    case GL_UNSIGNED_INT:
        glUniform1uiv(at, count, reinterpret_cast<const GLuint*>(data.ints));
        break;
    case GL_UNSIGNED_INT_VEC2:
        glUniform2uiv(at, count, reinterpret_cast<const GLuint*>(data.ints));
        break;
    case GL_UNSIGNED_INT_VEC3:
        glUniform3uiv(at, count, reinterpret_cast<const GLuint*>(data.ints));
        break;
    case GL_UNSIGNED_INT_VEC4:
        glUniform4uiv(at, count, reinterpret_cast<const GLuint*>(data.ints));
        break;
    default: break;
    }
}

// The texture a value holds; one destroyed since it was set is an error, never a silent read of
// whatever took its GL name.
const TextureSlot& Live(const PropertyValue& value, std::span<const PropertySet* const> sources,
                        const UniformSlot& slot) {
    if (const TextureSlot* texture = Textures().Find(value.texture)) return *texture;
    std::string owner = "properties";
    for (const PropertySet* source : sources)
        if (source && source->Find(slot.id) == &value) owner = source->Owner();
    Fail(owner + ": texture '" + PropertyName(value.textureName) + "' of property '" +
         PropertyName(slot.id) + "' was destroyed");
}

}  // namespace

Program::Program(std::span<const StageSource> stages, std::string programLabel,
                 std::string_view legend)
    : label(std::move(programLabel)) {
    std::vector<GLuint> shaders;
    try {
        for (const StageSource& stage : stages) shaders.push_back(Compile(stage, label, legend));
    } catch (...) {
        for (GLuint shader : shaders) glDeleteShader(shader);
        throw;
    }
    handle = glCreateProgram();
    for (GLuint shader : shaders) glAttachShader(handle, shader);
    glLinkProgram(handle);
    for (GLuint shader : shaders) glDeleteShader(shader);
    GLint ok = GL_FALSE;
    glGetProgramiv(handle, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = ProgramLog(handle);
        glDeleteProgram(handle);
        handle = 0;
        Fail(label + ": link failed:\n" + log + Legend(legend));
    }
    try {
        Reflect();
    } catch (...) {
        Driver::Get().state.ForgetProgram(handle);
        glDeleteProgram(handle);
        handle = 0;
        throw;
    }
    const bool compute = std::any_of(stages.begin(), stages.end(), [](const StageSource& s) {
        return s.stage == GL_COMPUTE_SHADER;
    });
    if (compute) {
        GLint size[3] = {0, 0, 0};
        glGetProgramiv(handle, GL_COMPUTE_WORK_GROUP_SIZE, size);
        workGroupSize = glm::uvec3(size[0], size[1], size[2]);
    }
}

Program::Program(Program&& other) noexcept
    : handle(std::exchange(other.handle, 0)),
      label(std::move(other.label)),
      slots(std::move(other.slots)),
      objectToWorld(other.objectToWorld),
      normalMatrix(other.normalMatrix),
      workGroupSize(other.workGroupSize) {}

Program::~Program() {
    if (handle == 0) return;
    if (Driver* driver = Driver::Current()) driver->state.ForgetProgram(handle);
    glDeleteProgram(handle);
}

void Program::Reflect() {
    GLint count = 0;
    glGetProgramiv(handle, GL_ACTIVE_UNIFORMS, &count);
    GLint nameLength = 0;
    glGetProgramiv(handle, GL_ACTIVE_UNIFORM_MAX_LENGTH, &nameLength);
    std::string name(std::max(nameLength, 1), '\0');
    int nextTextureUnit = 0;
    Driver::Get().state.UseProgram(handle);  // sampler units are set once, here
    for (GLint index = 0; index < count; ++index) {
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(handle, index, nameLength, &length, &size, &type, name.data());
        const GLint location = glGetUniformLocation(handle, name.c_str());
        if (location < 0) continue;  // a member of a uniform block
        std::string_view uniform(name.data(), length);
        if (uniform.ends_with("[0]")) uniform.remove_suffix(3);
        LUMO_CHECK(!IsOpaque(type), label + ": uniform '" + std::string(uniform) +
                                        "' is neither a 2D texture nor a 2D image");
        if (uniform == "lumo_ObjectToWorld") {
            objectToWorld = location;
            continue;
        }
        if (uniform == "lumo_NormalMatrix") {
            normalMatrix = location;
            continue;
        }
        UniformSlot slot;
        slot.id = InternProperty(uniform);
        slot.type = type;
        slot.location = location;
        slot.arraySize = size;
        if (IsSampler(type)) {
            LUMO_CHECK(nextTextureUnit < MAX_TEXTURE_UNITS,
                       label + ": more than " + std::to_string(MAX_TEXTURE_UNITS) +
                           " textures");
            slot.unit = nextTextureUnit++;
            glUniform1i(location, slot.unit);
        } else if (IsImage(type)) {
            glGetUniformiv(handle, location, &slot.unit);  // from layout(binding = N)
        }
        slots.push_back(slot);
    }
}

const UniformSlot* Program::FindSlot(int id) const {
    for (const UniformSlot& slot : slots)
        if (slot.id == id) return &slot;
    return nullptr;
}

void Program::Apply(StateCache& state, std::span<const PropertySet* const> sources,
                    unsigned defaultTexture) {
    for (UniformSlot& slot : slots) {
        const PropertyValue* value = nullptr;
        for (const PropertySet* source : sources)
            if (source && (value = source->Find(slot.id))) break;
        if (IsSampler(slot.type)) {
            const bool given = value && value->kind == PropertyKind::Texture;
            state.BindTexture(slot.unit, given ? Live(*value, sources, slot).name : defaultTexture);
        } else if (IsImage(slot.type)) {
            if (value && value->kind == PropertyKind::Image)
                glBindImageTexture(slot.unit, Live(*value, sources, slot).name, value->mipLevel,
                                   GL_FALSE, 0, GL_READ_WRITE, value->imageFormat);
        } else if (value && value->stamp != slot.appliedStamp &&
                   (value->kind == PropertyKind::Floats || value->kind == PropertyKind::Ints)) {
            slot.appliedStamp = value->stamp;
            Upload(slot, *value);
        }
    }
}

}  // namespace lumo::gfx::detail
